/*
 * Loads a whole file into memory under a byte limit and reports a refusal as a Failure value,
 * which Problem turns into a phrase for the user. Read opens the path once and then questions the
 * open descriptor, so the type and size checks and the bytes concern the same file even if the
 * path is renamed meanwhile. The size from fstat is only a first estimate, and the read loop
 * enforces the limit again on what really arrives.
 */
#include "engine/platform/FileContents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

namespace {

FileContents Failed(FileContents::Failure failure, int error = 0) {
    FileContents result;
    result.failure = failure;
    // With error 0 the reason stays empty, as for the refusals that no system call caused.
    if (error) result.reason = std::error_code(error, std::generic_category()).message();
    return result;
}

// Closes the descriptor however the read ends.
class FileDescriptor {
  public:
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    const int fd;
};

}  // namespace

std::string FileContents::Problem(const std::string& kind, size_t maxBytes) const {
    switch (failure) {
        case Failure::NONE:
            return {};
        case Failure::UNREADABLE:
            return "cannot be read: " + reason;
        case Failure::DIRECTORY:
            return "is a directory, not " + kind;
        case Failure::NOT_REGULAR:
            return "is not a regular file; " + kind + " must be one";
        case Failure::TOO_LARGE:
            return "is larger than " + std::to_string(maxBytes) + " bytes, the most " + kind +
                   " may hold";
    }
    // Reached only if failure holds a value outside the enumerators.
    return {};
}

FileContents FileContents::Of(std::string bytes) {
    FileContents result;
    result.bytes = std::move(bytes);
    return result;
}

FileContents FileContents::Read(const std::filesystem::path& file, size_t maxBytes) {
    // Non-blocking, so that a FIFO is refused below instead of waiting for a writer.
    const FileDescriptor in(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    // errno is copied into the argument before the return destroys the descriptor, whose close
    // could overwrite it.
    if (in.fd < 0) return Failed(Failure::UNREADABLE, errno);
    struct stat info;
    if (::fstat(in.fd, &info) != 0) return Failed(Failure::UNREADABLE, errno);
    if (S_ISDIR(info.st_mode)) return Failed(Failure::DIRECTORY);
    if (!S_ISREG(info.st_mode)) return Failed(Failure::NOT_REGULAR);
    if (info.st_size > static_cast<off_t>(maxBytes)) return Failed(Failure::TOO_LARGE);
    // Sized for the file and one byte more, so that a file grown since fstat shows; grown
    // only then, and never past one byte over the limit.
    FileContents result;
    std::string& text = result.bytes;
    // A 10-byte file gets an 11-byte buffer: one read typically brings 10 bytes, the next asks for
    // the last one, gets 0 and ends the loop.
    text.assign(static_cast<size_t>(info.st_size) + 1, '\0');
    size_t length = 0;
    for (;;) {
        // A full buffer means the file outgrew its fstat size. With a limit of 100, the 11 bytes
        // grow to 101 once, and filling those is TOO_LARGE. Growing here also keeps read from
        // being asked for 0 bytes, whose result of 0 would pass for the end of the file.
        if (length == text.size()) {
            if (length > maxBytes) return Failed(Failure::TOO_LARGE);
            text.resize(maxBytes + 1);
        }
        const ssize_t got = ::read(in.fd, text.data() + length, text.size() - length);
        if (got == 0) break;
        if (got < 0) {
            // A signal cut the call short before it read anything, so the same range is asked for
            // again.
            if (errno == EINTR) continue;
            return Failed(Failure::UNREADABLE, errno);
        }
        length += static_cast<size_t>(got);
    }
    // Cuts the unused zeros off the end; an empty file ends as empty bytes with ok() true.
    text.resize(length);
    return result;
}

}  // namespace engine
