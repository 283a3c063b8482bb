#include "engine/render/PngWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

// Only the PNG writer, through our own checked output: static, so the other formats' writers
// (the JPEG one is large) are not linked, and no stdio path that ignores write errors.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

namespace fs = std::filesystem;

// A new file of its own in `folder`, created exclusively and never through a link; -1 with
// errno set when the folder takes none.
int CreateTemp(const fs::path& folder, fs::path& temp) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = folder / (".png-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        const int fd =
            open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The file the destination names (through any links) and its folder; false, with `error`,
// when the destination is something a file cannot replace.
bool Resolve(const fs::path& file, fs::path& target, std::string& error) {
    std::error_code failed;
    target = fs::weakly_canonical(file, failed);
    if (failed) target = file;
    const fs::file_status status = fs::status(target, failed);
    if (fs::is_directory(status)) {
        error = file.string() + ": cannot be written: it is a folder";
        return false;
    }
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        error = file.string() + ": cannot be written: not a regular file";
        return false;
    }
    return true;
}

fs::path FolderOf(const fs::path& target) {
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

std::string Reason(const fs::path& file, const char* what, int code) {
    return file.string() + ": " + what + ": " + std::strerror(code);
}

struct Output {
    int fd;
    int error = 0;  // the first write's errno, once one failed
};

void WriteAll(void* context, void* data, int size) {
    auto& out = *static_cast<Output*>(context);
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0 && out.error == 0) {
        const ssize_t n = write(out.fd, bytes, static_cast<size_t>(size));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            out.error = n < 0 ? errno : EIO;
            return;
        }
        bytes += n;
        size -= static_cast<int>(n);
    }
}

}  // namespace

bool PngWriter::CheckDestination(const fs::path& file, std::string& error) {
    fs::path target;
    if (!Resolve(file, target, error)) return false;
    fs::path temp;
    const int fd = CreateTemp(FolderOf(target), temp);
    if (fd < 0) {
        error = Reason(file, "cannot create a file in its folder", errno);
        return false;
    }
    close(fd);
    unlink(temp.c_str());
    return true;
}

bool PngWriter::Write(const fs::path& file, int width, int height, const std::vector<uint8_t>& rgba,
                      std::string& error) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = file.string() + ": no image to write";
        return false;
    }
    fs::path target;
    if (!Resolve(file, target, error)) return false;
    std::vector<uint8_t> opaque(rgba.begin(),
                                rgba.begin() + static_cast<ptrdiff_t>(width) * height * 4);
    for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;

    fs::path temp;
    Output out{CreateTemp(FolderOf(target), temp)};
    if (out.fd < 0) {
        error = Reason(file, "cannot create a file in its folder", errno);
        return false;
    }
    const bool encoded =
        stbi_write_png_to_func(WriteAll, &out, width, height, 4, opaque.data(), width * 4) != 0;
    if (out.error == 0 && !encoded) out.error = ENOMEM;
    if (out.error == 0 && fsync(out.fd) != 0) out.error = errno;
    if (close(out.fd) != 0 && out.error == 0) out.error = errno;
    if (out.error == 0 && rename(temp.c_str(), target.c_str()) != 0) out.error = errno;
    if (out.error != 0) {
        unlink(temp.c_str());
        error = Reason(file, "cannot be written", out.error);
        return false;
    }
    return true;
}

}  // namespace engine
