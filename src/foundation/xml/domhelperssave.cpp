// ZMTDOMHelpers: saving documents as UTF-8 text and to files, which are replaced atomically.
#include "domhelpers.h"
#include "domhelpersinternal.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace ZMTDOMHelpers {

namespace {

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// pugixml writes a carriage return of a text as it is, which a reader would turn into a line
// feed; a character reference keeps it. Markup itself never holds one.
class CarriageReturnKeepingWriter : public pugi::xml_writer {
public:
    explicit CarriageReturnKeepingWriter(std::string& out) : mOut(out) {}
    void write(const void* data, size_t size) override
    {
        const char* bytes = static_cast<const char*>(data);
        while (size > 0) {
            const void* found = std::memchr(bytes, '\r', size);
            const size_t run = found ? static_cast<size_t>(static_cast<const char*>(found) - bytes) : size;
            mOut.append(bytes, run);
            if (!found) break;
            mOut += "&#13;";
            bytes += run + 1;
            size -= run + 1;
        }
    }

private:
    std::string& mOut;
};

bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string SaveToString(const Document& doc)
{
    std::string out = kDeclaration;
    CarriageReturnKeepingWriter writer(out);
    const unsigned flags = pugi::format_no_declaration | (doc.Preformatted() ? pugi::format_raw : pugi::format_indent);
    doc.Dom().save(writer, "\t", flags, pugi::encoding_utf8);
    return out;
}

std::string SerializeRaw(const Document& doc)
{
    std::string out;
    CarriageReturnKeepingWriter writer(out);
    doc.Dom().save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out;
}

bool SaveDocument(const Document& doc, const ZMString& path)
{
    if (path.isNull()) return false;
    static std::atomic<uint32_t> counter{0};
    const std::string text = SaveToString(doc);
    const std::string temporary = path.str() + ".tmp." + std::to_string(::getpid()) + "." +
                                  std::to_string(counter.fetch_add(1));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

}  // namespace ZMTDOMHelpers
