// Names of the working files that the passes hand to each other in the current folder.
#pragma once

inline constexpr const char* kData1File = "data1.kil";   // station rows as read
inline constexpr const char* kData2File = "data2.kil";   // distance, chainage, ground level
inline constexpr const char* kGradFile = "grad.kil";     // datums met by the station pass
inline constexpr const char* kGrahFile = "grah.kil";     // datums per station for the lines
inline constexpr const char* kLslopeFile = "lslope.kil"; // chainage and design level per station
inline constexpr const char* kSslopFile = "sslop.kil";   // slope label code per grade segment

inline constexpr const char* kWorkingFiles[] = {kData1File, kData2File, kGradFile,
                                                kGrahFile,  kLslopeFile, kSslopFile};
