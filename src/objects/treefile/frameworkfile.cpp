// The framework file reader: the header, then the tree text up to the end offset.
#include "treefile.h"

#include "dattree.h"
#include "objlist.h"

#include <cstring>
#include <istream>
#include <limits>
#include <string>

std::unique_ptr<ObjList> ReadFrameworkFile(std::istream& in, uint64_t fileSize, std::ostream& messages)
{
    char magic[kFrameworkMagicBytes];
    if (!in.read(magic, sizeof magic) || std::memcmp(magic, kFrameworkMagic, sizeof magic) != 0) return nullptr;
    // The description is read and dropped; without its NUL it runs to the end of the file.
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\0');
    if (!in.good()) return nullptr;
    unsigned char offsetBytes[4];
    if (!in.read(reinterpret_cast<char*>(offsetBytes), sizeof offsetBytes)) return nullptr;
    const uint32_t endOffset = static_cast<uint32_t>(offsetBytes[0]) | static_cast<uint32_t>(offsetBytes[1]) << 8 |
                               static_cast<uint32_t>(offsetBytes[2]) << 16 | static_cast<uint32_t>(offsetBytes[3]) << 24;
    const std::streamoff position = in.tellg();
    if (!in.good() || position < 0) return nullptr;
    // The offset is the file's word: it may size the text only as far as the file reaches.
    if (endOffset < static_cast<uint64_t>(position) || endOffset > fileSize) return nullptr;
    std::string text(endOffset - static_cast<uint64_t>(position), '\0');
    if (!text.empty() && !in.read(text.data(), static_cast<std::streamsize>(text.size()))) return nullptr;
    return ParseDatTree(std::string_view(text), messages);
}
