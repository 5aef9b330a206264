// The one writer of a file made afresh: under a part name, put on the disk and
// renamed to its own name only when complete.
#include "plumbing/part_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <string>
#include <utility>
#include <vector>

#include "plumbing/file_system.h"

// The parts of this run's own not yet renamed, for the signal handlers: a list
// that only grows, each entry marked live while its name stands for a file to
// remove. Entries are used again once their file is renamed or removed.
struct PendingPart {
  std::string path;
  volatile std::sig_atomic_t live = 0;
  PendingPart* next = nullptr;
};

namespace {

std::atomic<PendingPart*> pendingList{nullptr};
std::vector<PendingPart*> freePending;

PendingPart* addPending(const std::string& path) {
  PendingPart* entry = nullptr;
  if (!freePending.empty()) {
    entry = freePending.back();
    freePending.pop_back();
  } else {
    entry = new PendingPart;
    entry->next = pendingList.load();
    pendingList.store(entry);
  }
  entry->path = path;
  entry->live = 1;
  return entry;
}

void dropPending(PendingPart*& entry) {
  if (entry == nullptr) return;
  entry->live = 0;
  freePending.push_back(entry);
  entry = nullptr;
}

extern "C" void removePendingAndStop(int signalNumber) {
  for (PendingPart* entry = pendingList.load(); entry != nullptr; entry = entry->next) {
    if (entry->live) ::unlink(entry->path.c_str());
  }
  ::signal(signalNumber, SIG_DFL);
  ::raise(signalNumber);
}

}  // namespace

void removeOwnPartsOnSignals() {
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old {};
    ::sigaction(signalNumber, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;  // as under nohup
    struct sigaction action {};
    action.sa_handler = removePendingAndStop;
    sigemptyset(&action.sa_mask);
    ::sigaction(signalNumber, &action, nullptr);
  }
}

PartFile::PartFile(PartFile&& other) noexcept
    : part_(std::move(other.part_)),
      pending_(std::exchange(other.pending_, nullptr)),
      fd_(std::exchange(other.fd_, -1)),
      held_(std::exchange(other.held_, -1)),
      identity_(other.identity_) {}

PartFile& PartFile::operator=(PartFile&& other) noexcept {
  if (this != &other) {
    release();
    part_ = std::move(other.part_);
    pending_ = std::exchange(other.pending_, nullptr);
    fd_ = std::exchange(other.fd_, -1);
    held_ = std::exchange(other.held_, -1);
    identity_ = other.identity_;
  }
  return *this;
}

PartFile::~PartFile() { release(); }

void PartFile::release() {
  dropPending(pending_);
  if (fd_ >= 0) fileSystem().close(std::exchange(fd_, -1));
  if (held_ >= 0) ::close(std::exchange(held_, -1));
}

bool PartFile::clear(const std::string& part) {
  return ::unlink(part.c_str()) == 0 || errno == ENOENT;
}

bool PartFile::create(const std::string& part) {
  release();
  part_ = part;
  identity_ = {};
  fd_ = fileSystem().open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0666);
  if (fd_ < 0) return false;
  struct stat made;
  if (::fstat(fd_, &made) == 0) identity_ = identityOf(made);
  held_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  return true;
}

bool PartFile::createOwn(const std::string& name) {
  static unsigned long count = 0;
  for (int tries = 0; tries < 1000; ++tries) {
    ++count;
    if (create(name + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(count))) {
      pending_ = addPending(part_);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool PartFile::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = fileSystem().write(fd_, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    if (count == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

bool PartFile::finish() {
  if (fd_ < 0) return true;
  // On the disk before it takes its name: a crash leaves the old file or the new one.
  if (fileSystem().flush(fd_) != 0 && errno != EINVAL && errno != ENOTSUP) {
    const int error = errno;
    close();
    errno = error;
    return false;
  }
  return close();
}

bool PartFile::close() {
  if (fd_ < 0) return true;
  const int closed = fileSystem().close(std::exchange(fd_, -1));
  return closed == 0;
}

bool PartFile::commit(const std::string& name) {
  if (!finish()) return false;
  struct stat entry;
  if (held_ < 0 || ::lstat(part_.c_str(), &entry) != 0 || !S_ISREG(entry.st_mode) ||
      !isFile(entry, identity_)) {
    errno = ENOENT;
    return false;
  }
  if (fileSystem().rename(part_.c_str(), name.c_str()) != 0) return false;
  release();
  return true;
}

void PartFile::abandon() {
  const int error = errno;
  if (fd_ >= 0) fileSystem().close(std::exchange(fd_, -1));
  struct stat entry;
  // A committed part has been released: its name is no longer its own.
  if (held_ >= 0 && ::lstat(part_.c_str(), &entry) == 0 &&
      S_ISREG(entry.st_mode) && isFile(entry, identity_)) {
    ::unlink(part_.c_str());
  }
  release();
  errno = error;
}
