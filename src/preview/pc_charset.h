// The PC character set, in which lsection's texts are written.
#pragma once

// The character a byte of the PC character set stands for; bytes below 128 are ASCII.
char32_t pcCharacter(unsigned char byte);
