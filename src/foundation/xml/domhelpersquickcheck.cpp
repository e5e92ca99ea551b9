// ZMTDOMHelpers: the quick well-formedness check. One pass over the bytes of a document recognises
// the plain form that tree files take (an optional UTF-8 declaration, ASCII names, elements,
// attributes and texts without references, comments, CDATA sections or instructions, prefixes
// bound by simple absolute URIs) and proves it well-formed and namespace-correct. Anything outside
// that form, well-formed or not, is left to the full check: the quick check never refuses.
#include "domhelpersinternal.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace ZMTDOMHelpers {

namespace {

// Deeper documents and longer names are left to the full check, which has limits of its own.
constexpr size_t kMaxQuickDepth = 100;
constexpr size_t kMaxQuickName = 1000;
// The attributes of one start tag are compared pairwise: a tag with more is left to the full
// check, so a document of one tag with many attributes costs no quadratic time here.
constexpr size_t kMaxQuickAttributes = 64;

enum CharClass : uint8_t {
    kNameStart = 1,  // may start a name (the parts of a qualified name around its colon)
    kName = 2,       // may continue one
    kText = 4,   // may stand in a text as it is
    kBlank = 8,
    kUriChar = 16,  // may stand in a namespace URI after its scheme
    kInDoubleQuotes = 32,  // may stand in an attribute value in double quotes as it is
    kInSingleQuotes = 64,
};

constexpr std::array<uint8_t, 256> MakeClasses()
{
    std::array<uint8_t, 256> classes{};
    for (int c = 0x20; c < 0x80; ++c) classes[c] |= kText;
    classes['\t'] |= kText | kBlank;
    classes['\n'] |= kText | kBlank;
    classes['\r'] |= kText | kBlank;
    classes[' '] |= kBlank;
    classes['<'] &= static_cast<uint8_t>(~kText);
    classes['&'] &= static_cast<uint8_t>(~kText);
    for (int c = 0; c < 256; ++c) {
        if (classes[c] & kText) classes[c] |= kInDoubleQuotes | kInSingleQuotes;
    }
    classes['"'] &= static_cast<uint8_t>(~kInDoubleQuotes);
    classes['\''] &= static_cast<uint8_t>(~kInSingleQuotes);
    classes[']'] &= static_cast<uint8_t>(~kText);  // looked at for "]]>"
    for (int c = 'A'; c <= 'Z'; ++c) classes[c] |= kNameStart | kName | kUriChar;
    for (int c = 'a'; c <= 'z'; ++c) classes[c] |= kNameStart | kName | kUriChar;
    for (int c = '0'; c <= '9'; ++c) classes[c] |= kName | kUriChar;
    classes['_'] |= kNameStart | kName | kUriChar;
    classes[':'] |= kUriChar;
    classes['-'] |= kName | kUriChar;
    classes['.'] |= kName | kUriChar;
    classes['~'] |= kUriChar;
    classes['/'] |= kUriChar;
    classes['@'] |= kUriChar;
    return classes;
}
constexpr std::array<uint8_t, 256> kClasses = MakeClasses();

bool Is(char c, uint8_t cls) { return (kClasses[static_cast<unsigned char>(c)] & cls) != 0; }
bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The first byte from at on that is not of the class, or end. Four bytes a step while four remain,
// so the bounds are tested once per step rather than once per byte.
[[gnu::always_inline]] inline const unsigned char* Skip(const unsigned char* at, const unsigned char* end,
                                                        uint8_t cls)
{
    while (end - at >= 4) {
        if (!(kClasses[at[0]] & cls)) return at;
        if (!(kClasses[at[1]] & cls)) return at + 1;
        if (!(kClasses[at[2]] & cls)) return at + 2;
        if (!(kClasses[at[3]] & cls)) return at + 3;
        at += 4;
    }
    while (at < end && (kClasses[*at] & cls)) ++at;
    return at;
}

// A namespace URI every reader takes as a valid absolute URI: a scheme, then path characters
// only; an authority ("//") of host characters alone.
bool IsPlainAbsoluteUri(std::string_view uri)
{
    size_t i = 0;
    if (uri.empty() || !IsAlpha(uri[0])) return false;
    while (i < uri.size() && (IsAlpha(uri[i]) || (uri[i] >= '0' && uri[i] <= '9') || uri[i] == '+' ||
                              uri[i] == '-' || uri[i] == '.')) {
        ++i;
    }
    if (i == uri.size() || uri[i] != ':') return false;
    ++i;
    if (uri.substr(i, 2) == "//") {
        for (i += 2; i < uri.size() && uri[i] != '/'; ++i) {
            if (!Is(uri[i], kUriChar) || uri[i] == ':' || uri[i] == '@') return false;
        }
    }
    for (; i < uri.size(); ++i) {
        if (!Is(uri[i], kUriChar)) return false;
    }
    return uri != "http://www.w3.org/XML/1998/namespace" && uri != "http://www.w3.org/2000/xmlns/";
}

struct Binding {
    std::string_view prefix;
    std::string_view uri;
};

// A key of a name that equal names share: its length, first byte and last two bytes.
uint64_t KeyOf(std::string_view name)
{
    if (name.empty()) return 0;
    const auto byte = [&](size_t i) { return static_cast<uint64_t>(static_cast<unsigned char>(name[i])); };
    return name.size() << 24 | byte(0) << 16 | byte(name.size() - 1) << 8 | byte(name.size() > 1 ? name.size() - 2 : 0);
}

// Short texts compare faster by hand than through the library's call.
bool Same(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

bool IsXmlns(std::string_view text) { return text.size() == 5 && Same(text, "xmlns"); }
bool IsXml(std::string_view text) { return text.size() == 3 && Same(text, "xml"); }

// A qualified name with the length of its prefix (0 without one).
struct Name {
    std::string_view text;
    size_t prefixLength = 0;
    std::string_view Prefix() const { return text.substr(0, prefixLength); }
    std::string_view Local() const { return prefixLength ? text.substr(prefixLength + 1) : text; }
};

struct Attribute {
    Name name;
    uint64_t key = 0;       // of the whole name
    uint64_t localKey = 0;  // of the local part
    std::string_view value;
    const std::string_view* uri = nullptr;  // the bound namespace of a prefixed name
};

struct Open {
    std::string_view name;
    size_t bindings;  // bindings in scope outside the element
};

// The checker keeps its open elements and a tag's attributes in fixed arrays, and bindings in a
// vector that grows only at namespace declarations, so that a tag costs no allocation.
class QuickChecker {
public:
    QuickChecker(const char* data, size_t size)
        : mAt(reinterpret_cast<const unsigned char*>(data)), mEnd(mAt + size)
    {
    }

    bool Run()
    {
        if (!Declaration()) return false;
        Blanks();
        if (mAt == mEnd || *mAt != '<') return false;
        if (!Element()) return false;
        Blanks();
        return mAt == mEnd;
    }

private:
    const unsigned char* mAt;
    const unsigned char* mEnd;
    Open mOpen[kMaxQuickDepth];
    size_t mDepth = 0;
    std::vector<Binding> mBindings;
    Attribute mAttributes[kMaxQuickAttributes];
    size_t mAttributeCount = 0;

    bool More() const { return mAt < mEnd; }
    bool Take(char c)
    {
        if (!More() || *mAt != static_cast<unsigned char>(c)) return false;
        ++mAt;
        return true;
    }
    bool Take(std::string_view text)
    {
        if (static_cast<size_t>(mEnd - mAt) < text.size() ||
            std::string_view(reinterpret_cast<const char*>(mAt), text.size()) != text) {
            return false;
        }
        mAt += text.size();
        return true;
    }
    size_t Blanks()
    {
        const unsigned char* start = mAt;
        while (More() && Is(static_cast<char>(*mAt), kBlank)) ++mAt;
        return static_cast<size_t>(mAt - start);
    }
    std::string_view From(const unsigned char* start) const
    {
        return std::string_view(reinterpret_cast<const char*>(start), static_cast<size_t>(mAt - start));
    }

    // A quoted pseudo-attribute of the declaration with one of the given values.
    bool Pseudo(std::string_view name, std::initializer_list<std::string_view> values)
    {
        if (!Take(name)) return false;
        Blanks();
        if (!Take('=')) return false;
        Blanks();
        if (!More() || (*mAt != '"' && *mAt != '\'')) return false;
        const char quote = static_cast<char>(*mAt++);
        const unsigned char* const start = mAt;
        for (std::string_view value : values) {
            mAt = start;
            if (Take(value) && Take(quote)) return true;
        }
        return false;
    }

    // Either none or "<?xml version='1.0' [encoding='UTF-8'] [standalone='yes'|'no']?>".
    bool Declaration()
    {
        if (!Take("<?xml")) return true;
        if (!Blanks() || !Pseudo("version", {"1.0"})) return false;
        size_t blanks = Blanks();
        if (blanks && More() && *mAt == 'e') {
            if (!Pseudo("encoding", {"UTF-8", "utf-8"})) return false;
            blanks = Blanks();
        }
        if (blanks && More() && *mAt == 's') {
            if (!Pseudo("standalone", {"yes", "no"})) return false;
            Blanks();
        }
        return Take("?>");
    }

    // A qualified name at at: a name, or two joined by one colon (each starting as a name does).
    // The byte after it, or null when there is none. The scanners take and give a local cursor,
    // so that it stays in a register through a tag.
    const unsigned char* QName(const unsigned char* at, Name& name) const
    {
        const unsigned char* const start = at;
        if (at == mEnd || !(kClasses[*at] & kNameStart)) return nullptr;
        at = Skip(at + 1, mEnd, kName);
        size_t prefixLength = 0;
        if (at < mEnd && *at == ':') {
            prefixLength = static_cast<size_t>(at - start);
            if (++at == mEnd || !(kClasses[*at] & kNameStart)) return nullptr;
            at = Skip(at + 1, mEnd, kName);
            if (at < mEnd && *at == ':') return nullptr;
        }
        const size_t length = static_cast<size_t>(at - start);
        if (length > kMaxQuickName) return nullptr;
        name.text = std::string_view(reinterpret_cast<const char*>(start), length);
        name.prefixLength = prefixLength;
        return at;
    }

    // A quoted value at at; the byte after its closing quote, or null.
    const unsigned char* Value(const unsigned char* at, std::string_view& value) const
    {
        const unsigned char quote = *at++;
        const unsigned char* const start = at;
        at = Skip(start, mEnd, quote == '"' ? kInDoubleQuotes : kInSingleQuotes);
        if (at == mEnd || *at != quote) return nullptr;
        value = std::string_view(reinterpret_cast<const char*>(start), static_cast<size_t>(at - start));
        return at + 1;
    }

    // The text up to the next markup; a "]" that starts no "]]>" is text.
    bool Text()
    {
        for (;;) {
            mAt = Skip(mAt, mEnd, kText);
            if (!More()) return false;
            if (*mAt != ']') return *mAt == '<';
            if (Take("]]>")) return false;
            ++mAt;
        }
    }

    const std::string_view* Lookup(std::string_view prefix) const
    {
        for (size_t i = mBindings.size(); i-- > 0;) {
            if (Same(mBindings[i].prefix, prefix)) return &mBindings[i].uri;
        }
        return nullptr;
    }

    // No attribute name twice: a 64-bit mask of the names' keys seen in the tag rejects most
    // candidates at once; a name whose key bit is set is compared with the earlier ones.
    bool DistinctNames() const
    {
        uint64_t seen = 0;
        for (size_t i = 0; i < mAttributeCount; ++i) {
            const Attribute& attribute = mAttributes[i];
            const uint64_t bit = uint64_t{1} << ((attribute.key ^ attribute.key >> 24 ^ attribute.key >> 13) & 63);
            if (seen & bit) {
                for (size_t j = 0; j < i; ++j) {
                    if (mAttributes[j].key == attribute.key && Same(mAttributes[j].name.text, attribute.name.text)) {
                        return false;
                    }
                }
            }
            seen |= bit;
        }
        return true;
    }

    // The start tag's attributes: distinct names, declarations first into scope, then every
    // prefix bound, and no two attributes of one namespace with one local name.
    bool Attributes(bool declarations, bool prefixed)
    {
        if (mAttributeCount > 1 && !DistinctNames()) return false;
        if (declarations) {
            for (size_t i = 0; i < mAttributeCount; ++i) {
                const Name& name = mAttributes[i].name;
                const std::string_view value = mAttributes[i].value;
                if (IsXmlns(name.text)) {
                    if (!value.empty() && !IsPlainAbsoluteUri(value)) return false;
                } else if (IsXmlns(name.Prefix())) {
                    const std::string_view prefix = name.Local();
                    if (IsXml(prefix) || IsXmlns(prefix) || !IsPlainAbsoluteUri(value)) return false;
                    mBindings.push_back({prefix, value});
                }
            }
        }
        if (!prefixed) return true;
        // Distinct names under one prefix are distinct in its namespace; only attributes under
        // different prefixes, which may be bound to one URI, are compared by namespace.
        std::string_view lastPrefix;
        const std::string_view* lastUri = nullptr;
        bool severalPrefixes = false;
        for (size_t i = 0; i < mAttributeCount; ++i) {
            Attribute& attribute = mAttributes[i];
            const std::string_view prefix = attribute.name.Prefix();
            if (prefix.empty() || IsXmlns(prefix)) continue;
            if (!lastUri || !Same(prefix, lastPrefix)) {
                severalPrefixes = severalPrefixes || lastUri != nullptr;
                lastPrefix = prefix;
                lastUri = Lookup(prefix);
                if (!lastUri) return false;
            }
            attribute.uri = lastUri;
        }
        return !severalPrefixes || NoAttributeTwiceInANamespace();
    }

    bool NoAttributeTwiceInANamespace()
    {
        for (size_t i = 0; i < mAttributeCount; ++i) {
            Attribute& attribute = mAttributes[i];
            if (!attribute.uri) continue;
            attribute.localKey = KeyOf(attribute.name.Local());
            for (size_t j = 0; j < i; ++j) {
                const Attribute& other = mAttributes[j];
                if (other.uri && other.localKey == attribute.localKey &&
                    Same(other.name.Local(), attribute.name.Local()) && Same(*other.uri, *attribute.uri)) {
                    return false;
                }
            }
        }
        return true;
    }

    // A start tag; false when it ends the element at once.
    bool StartTag(bool& empty)
    {
        Name name;
        const unsigned char* at = QName(mAt + 1, name);  // after '<'
        if (!at || mDepth == kMaxQuickDepth) return false;
        mOpen[mDepth++] = {name.text, mBindings.size()};
        size_t count = 0;
        bool declarations = false;
        bool prefixed = false;
        for (;;) {
            const unsigned char* const beforeBlanks = at;
            at = Skip(at, mEnd, kBlank);
            if (at == mEnd) return false;
            if (*at == '>') {
                ++at;
                empty = false;
                break;
            }
            if (*at == '/') {
                if (mEnd - at < 2 || at[1] != '>') return false;
                at += 2;
                empty = true;
                break;
            }
            if (at == beforeBlanks || count == kMaxQuickAttributes) return false;
            Attribute& attribute = mAttributes[count];
            at = QName(at, attribute.name);
            if (!at) return false;
            if (at < mEnd && *at != '=') at = Skip(at, mEnd, kBlank);
            if (at == mEnd || *at != '=') return false;
            ++at;
            if (at < mEnd && *at != '"' && *at != '\'') at = Skip(at, mEnd, kBlank);
            if (at == mEnd || (*at != '"' && *at != '\'')) return false;
            at = Value(at, attribute.value);
            if (!at) return false;
            const std::string_view text = attribute.name.text;
            attribute.key = KeyOf(text);
            attribute.uri = nullptr;
            declarations = declarations || (text[0] == 'x' && text.size() >= 5 && Same(text.substr(0, 5), "xmlns"));
            prefixed = prefixed || attribute.name.prefixLength != 0;
            ++count;
        }
        mAt = at;
        mAttributeCount = count;
        if (count && !Attributes(declarations, prefixed)) return false;
        if (!name.prefixLength) return !IsXmlns(name.text);
        const std::string_view prefix = name.Prefix();
        return !IsXml(prefix) && !IsXmlns(prefix) && Lookup(prefix);
    }

    void Close()
    {
        --mDepth;
        if (mBindings.size() != mOpen[mDepth].bindings) mBindings.resize(mOpen[mDepth].bindings);
    }

    // "</name" of the innermost open element: its bytes, then no byte a qualified name could
    // go on with, so that the name read there is that name and no longer one.
    bool EndTag()
    {
        mAt += 2;  // "</"
        const std::string_view open = mOpen[mDepth - 1].name;
        if (static_cast<size_t>(mEnd - mAt) <= open.size() ||
            std::string_view(reinterpret_cast<const char*>(mAt), open.size()) != open) {
            return false;
        }
        mAt += open.size();
        if ((kClasses[*mAt] & kName) || *mAt == ':') return false;
        if (*mAt != '>') {
            mAt = Skip(mAt, mEnd, kBlank);
            if (!More() || *mAt != '>') return false;
        }
        ++mAt;
        Close();
        return true;
    }

    bool Element()
    {
        mBindings.reserve(8);
        bool empty = false;
        if (!StartTag(empty)) return false;
        if (empty) Close();
        while (mDepth != 0) {
            if (!Text()) return false;
            // Text stops at '<' only.
            if (mAt + 1 >= mEnd) return false;
            if (mAt[1] == '/') {
                if (!EndTag()) return false;
            } else if (kClasses[mAt[1]] & kNameStart) {
                if (!StartTag(empty)) return false;
                if (empty) Close();
            } else {
                return false;
            }
        }
        return true;
    }
};

}  // namespace

bool QuickWellFormed(const char* data, size_t size)
{
    if (!data || size == 0) return false;
    QuickChecker checker(data, size);
    return checker.Run();
}

}  // namespace ZMTDOMHelpers
