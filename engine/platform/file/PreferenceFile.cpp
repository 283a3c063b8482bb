#include "engine/platform/file/PreferenceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <random>
#include <system_error>
#include <utility>

namespace engine {

namespace {

std::string ErrnoText(int errnum) {
    return std::generic_category().message(errnum);
}

std::string FailedStep(const std::string& path, const char* step, int errnum) {
    return path + ": cannot " + step + ": " + ErrnoText(errnum);
}

// Past a file-size limit (ulimit -f) the kernel stops a write with SIGXFSZ, which by default
// kills the program in the middle of a save. Ignored, the write fails with EFBIG, the save
// reports it and the old file stays. A handler the program installed itself is left alone.
void IgnoreFileSizeSignal() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction current {};
        if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
            std::signal(SIGXFSZ, SIG_IGN);
        }
    });
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

// A name no other save, in this process or another, is using: the process id, a count and a
// random part for folders shared between machines.
std::string UniqueSuffix() {
    static std::atomic<std::uint64_t> count{0};
    thread_local std::mt19937_64 random{std::random_device{}()};
    return std::to_string(::getpid()) + "-" + std::to_string(count++) + "-" +
           std::to_string(random() & 0xffffffffu);
}

// Writes everything or says why not: a short write (a full disk, the file-size limit) is
// followed by one that fails with the reason.
std::string WriteAll(int fd, std::string_view bytes, const std::string& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote > 0) {
            done += static_cast<std::size_t>(wrote);
        } else if (wrote == 0) {
            return FailedStep(path, "write", ENOSPC);
        } else if (errno != EINTR) {
            return FailedStep(path, "write", errno);
        }
    }
    return {};
}

// Makes the rename itself survive a power cut. File systems that cannot sync folders say EINVAL;
// there is nothing more to do on those.
std::string SyncFolder(const std::filesystem::path& folder) {
    const std::string name = folder.empty() ? "." : folder.string();
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return FailedStep(name, "open folder", errno);
    std::string error;
    if (::fsync(fd) != 0 && errno != EINVAL) error = FailedStep(name, "flush folder", errno);
    ::close(fd);
    return error;
}

}  // namespace

PreferenceFile::PreferenceFile(std::filesystem::path file) : file(std::move(file)) {
    IgnoreFileSizeSignal();
}

PreferenceStorage::ReadResult PreferenceFile::Read() {
    const std::string path = file.string();
    const auto unreadable = [&path](const std::string& reason) {
        return ReadResult{Found::UNREADABLE, {}, path + ": cannot be read: " + reason};
    };
    // Without O_NONBLOCK a named pipe would hold the start until something writes into it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int errnum = errno;
        struct stat link {};
        // A link to nothing may be a folder on a drive not mounted yet: never save over it.
        if (errnum == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            return unreadable("it is a symbolic link to nothing");
        }
        if (errnum == ENOENT) return {};
        return unreadable(ErrnoText(errnum));
    }
    ReadResult result;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result = unreadable(ErrnoText(errno));
    } else if (!S_ISREG(info.st_mode)) {
        result = unreadable(std::string("it is ") + KindOf(info.st_mode));
    } else if (static_cast<std::uintmax_t>(info.st_size) > MAX_BYTES) {
        result = unreadable("it has " + std::to_string(info.st_size) + " bytes, more than the " +
                            std::to_string(MAX_BYTES) + " a store may have");
    } else {
        result.found = Found::BYTES;
        // Sized for the file and one byte more, so that a file grown since fstat shows; grown
        // only then, and never past one byte over the limit.
        result.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
        std::size_t got = 0;
        while (got <= MAX_BYTES && result.found == Found::BYTES) {
            if (got == result.bytes.size()) result.bytes.resize(MAX_BYTES + 1);
            const ssize_t n = ::read(fd, result.bytes.data() + got, result.bytes.size() - got);
            if (n > 0) {
                got += static_cast<std::size_t>(n);
            } else if (n == 0) {
                break;
            } else if (errno != EINTR) {
                result = unreadable(ErrnoText(errno));
            }
        }
        if (got > MAX_BYTES) {
            result = unreadable("it grew past the " + std::to_string(MAX_BYTES) +
                                " bytes a store may have");
        }
        if (result.found == Found::BYTES) result.bytes.resize(got);
    }
    ::close(fd);
    return result;
}

PreferenceStorage::Outcome PreferenceFile::Write(std::string_view bytes) {
    const std::filesystem::path folder = file.parent_path();
    std::error_code folderError;
    if (!folder.empty()) std::filesystem::create_directories(folder, folderError);
    if (folderError) return {false, folder.string() + ": cannot create: " + folderError.message()};

    // Beside the store so the rename never crosses file systems. O_EXCL makes the name ours
    // alone: another copy's temp file, or a link planted at the name, is never opened.
    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < MAX_TEMP_ATTEMPTS; ++attempt) {
        temp = file.string() + TEMP_INFIX + UniqueSuffix();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return {false, FailedStep(temp, "create", errno)};

    std::string error = WriteAll(fd, bytes, temp);
    if (error.empty() && ::fsync(fd) != 0) error = FailedStep(temp, "flush", errno);
    // Some file systems report write errors only when the file is closed.
    if (::close(fd) != 0 && error.empty()) error = FailedStep(temp, "close", errno);
    if (error.empty() && ::rename(temp.c_str(), file.c_str()) != 0) {
        error = FailedStep(file.string(), "replace", errno);
    }
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return {false, error};
    }
    if (std::string synced = SyncFolder(folder); !synced.empty()) return {false, synced};
    return {};
}

PreferenceStorage::MovedAside PreferenceFile::MoveAside() {
    const std::string original = file.string();
    std::string aside;
    int failure = EEXIST;
    for (int n = 1; n <= MAX_ASIDE_FILES && failure == EEXIST; ++n) {
        aside = original + ASIDE_SUFFIX + std::to_string(n);
        struct stat info {};
        // Never rename over an earlier bad copy: each one may be the player's only record.
        if (::lstat(aside.c_str(), &info) != 0) failure = errno == ENOENT ? 0 : errno;
    }
    if (failure == 0 && ::rename(original.c_str(), aside.c_str()) != 0) failure = errno;
    if (failure != 0) return {false, {}, ErrnoText(failure)};
    return {true, aside, {}};
}

}  // namespace engine
