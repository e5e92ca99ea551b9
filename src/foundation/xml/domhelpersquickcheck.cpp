// ZMTDOMHelpers: the quick well-formedness check. One pass over the bytes of a document recognises
// the plain form that tree files take (an optional UTF-8 declaration, ASCII names, elements,
// attributes and texts without references, comments, CDATA sections or instructions, prefixes
// bound by simple absolute URIs) and proves it well-formed and namespace-correct. Anything outside
// that form, well-formed or not, is left to the full check: the quick check never refuses.
//
// The markup is read by one table-driven state machine: each byte's class and the current state
// give the next state. A few transitions are actions instead (a name, a quoted value, a run of
// text, the end of a start tag, an end tag): they read their whole token in place, with runs of
// name, value and text bytes skipped through the byte table, and set the state that follows.
#include "domhelpersinternal.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace ZMTDOMHelpers {

namespace {

// Deeper documents and longer names are left to the full check, which has limits of its own.
constexpr size_t kMaxQuickDepth = 100;
constexpr size_t kMaxQuickName = 1000;
// A tag with more attributes is left to the full check, so that no tag costs quadratic time here.
constexpr size_t kMaxQuickAttributes = 64;

// What a byte may be part of, as bits.
enum ByteBits : uint8_t {
    kNameStartBit = 1,  // may start a name (the parts of a qualified name around its colon)
    kNameBit = 2,       // may continue one
    kTextBit = 4,       // may stand in a text as it is
    kBlankBit = 8,
    kUriBit = 16,            // may stand in a namespace URI after its scheme
    kInDoubleQuotesBit = 32,  // may stand in an attribute value in double quotes as it is
    kInSingleQuotesBit = 64,
};

constexpr std::array<uint8_t, 256> MakeBits()
{
    std::array<uint8_t, 256> bits{};
    for (int c = 0x20; c < 0x80; ++c) bits[c] |= kTextBit;
    bits['\t'] |= kTextBit | kBlankBit;
    bits['\n'] |= kTextBit | kBlankBit;
    bits['\r'] |= kTextBit | kBlankBit;
    bits[' '] |= kBlankBit;
    bits['<'] &= static_cast<uint8_t>(~kTextBit);
    bits['&'] &= static_cast<uint8_t>(~kTextBit);
    for (int c = 0; c < 256; ++c) {
        if (bits[c] & kTextBit) bits[c] |= kInDoubleQuotesBit | kInSingleQuotesBit;
    }
    bits['"'] &= static_cast<uint8_t>(~kInDoubleQuotesBit);
    bits['\''] &= static_cast<uint8_t>(~kInSingleQuotesBit);
    bits[']'] &= static_cast<uint8_t>(~kTextBit);  // looked at for "]]>"
    for (int c = 'A'; c <= 'Z'; ++c) bits[c] |= kNameStartBit | kNameBit | kUriBit;
    for (int c = 'a'; c <= 'z'; ++c) bits[c] |= kNameStartBit | kNameBit | kUriBit;
    for (int c = '0'; c <= '9'; ++c) bits[c] |= kNameBit | kUriBit;
    bits['_'] |= kNameStartBit | kNameBit | kUriBit;
    bits[':'] |= kUriBit;
    bits['-'] |= kNameBit | kUriBit;
    bits['.'] |= kNameBit | kUriBit;
    bits['~'] |= kUriBit;
    bits['/'] |= kUriBit;
    bits['@'] |= kUriBit;
    return bits;
}
constexpr std::array<uint8_t, 256> kBits = MakeBits();

bool Is(char c, uint8_t bits) { return (kBits[static_cast<unsigned char>(c)] & bits) != 0; }
bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The classes the state machine tells bytes apart by.
enum ByteClass : uint8_t {
    cOther,      // any byte that stands in no markup and no text: control bytes, non-ASCII, '&'
    cText,       // a byte of text that is nothing else
    cNameStart,  // a letter or '_'
    cName,       // a digit, '-' or '.'
    cColon,
    cBlank,
    cLess,
    cGreater,
    cSlash,
    cEquals,
    cDoubleQuote,
    cSingleQuote,
    cBracket,  // ']'
    kClasses
};

constexpr std::array<uint8_t, 256> MakeClasses()
{
    std::array<uint8_t, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        if (kBits[c] & kTextBit) classes[c] = cText;
        if (kBits[c] & kNameBit) classes[c] = cName;
        if (kBits[c] & kNameStartBit) classes[c] = cNameStart;
        if (kBits[c] & kBlankBit) classes[c] = cBlank;
    }
    classes[':'] = cColon;
    classes['<'] = cLess;
    classes['>'] = cGreater;
    classes['/'] = cSlash;
    classes['='] = cEquals;
    classes['"'] = cDoubleQuote;
    classes['\''] = cSingleQuote;
    classes[']'] = cBracket;
    return classes;
}
constexpr std::array<uint8_t, 256> kClassOf = MakeClasses();

// The states below kFirstAction take one byte and go on; a transition to an action runs it.
enum State : uint8_t {
    sProlog,        // blanks before the root element
    sText,          // inside an element, between markup
    sTagName,       // after a start tag's name
    sTagBlank,      // after a blank inside a start tag
    sAttrNameEnd,   // after an attribute's name
    sAttrBlank,     // after a blank between an attribute's name and '='
    sEquals,        // after '=' (and any blanks)
    sAfterValue,    // after an attribute's closing quote
    sEmptySlash,    // after the '/' of an empty-element tag
    sEndTagName,    // after an end tag's name
    sEndTagBlank,   // after a blank in an end tag
    sEpilog,        // after the root element
    kFirstAction,
    aFail = kFirstAction,
    aText,          // a run of text bytes
    aBracket,       // a ']' in a text, which may start "]]>"
    aTag,           // '<': a start tag's name or, after "</", the end tag of the innermost element
    aAttribute,     // an attribute's name
    aValue,         // an attribute's quoted value
    aStartTagEnd,   // the '>' of a start tag
    aEmptyTagEnd,   // the '>' of an empty-element tag
    aEndTagEnd,     // the '>' of an end tag
    kStates
};

struct Transitions {
    uint8_t next[kFirstAction][kClasses];
};

constexpr Transitions MakeTransitions()
{
    Transitions t{};
    for (auto& row : t.next) {
        for (uint8_t& next : row) next = aFail;
    }
    t.next[sProlog][cBlank] = sProlog;
    t.next[sProlog][cLess] = aTag;
    for (uint8_t c : {cText, cNameStart, cName, cColon, cBlank, cGreater, cSlash, cEquals, cDoubleQuote,
                      cSingleQuote}) {
        t.next[sText][c] = aText;
    }
    t.next[sText][cLess] = aTag;
    t.next[sText][cBracket] = aBracket;
    for (uint8_t s : {sTagName, sTagBlank, sAfterValue}) {
        t.next[s][cBlank] = sTagBlank;
        t.next[s][cGreater] = aStartTagEnd;
        t.next[s][cSlash] = sEmptySlash;
    }
    t.next[sTagBlank][cNameStart] = aAttribute;
    t.next[sAttrNameEnd][cEquals] = sEquals;
    t.next[sAttrNameEnd][cBlank] = sAttrBlank;
    t.next[sAttrBlank][cBlank] = sAttrBlank;
    t.next[sAttrBlank][cEquals] = sEquals;
    t.next[sEquals][cBlank] = sEquals;
    t.next[sEquals][cDoubleQuote] = aValue;
    t.next[sEquals][cSingleQuote] = aValue;
    t.next[sEmptySlash][cGreater] = aEmptyTagEnd;
    t.next[sEndTagName][cBlank] = sEndTagBlank;
    t.next[sEndTagName][cGreater] = aEndTagEnd;
    t.next[sEndTagBlank][cBlank] = sEndTagBlank;
    t.next[sEndTagBlank][cGreater] = aEndTagEnd;
    t.next[sEpilog][cBlank] = sEpilog;
    return t;
}
constexpr Transitions kTransitions = MakeTransitions();

// The first byte from at on that has none of the bits, or end. Four bytes a step while four
// remain, so the bounds are tested once per step rather than once per byte.
[[gnu::always_inline]] inline const unsigned char* Skip(const unsigned char* at, const unsigned char* end,
                                                        uint8_t bits)
{
    while (end - at >= 4) {
        if (!(kBits[at[0]] & bits)) return at;
        if (!(kBits[at[1]] & bits)) return at + 1;
        if (!(kBits[at[2]] & bits)) return at + 2;
        if (!(kBits[at[3]] & bits)) return at + 3;
        at += 4;
    }
    while (at < end && (kBits[*at] & bits)) ++at;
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
            if (!Is(uri[i], kUriBit) || uri[i] == ':' || uri[i] == '@') return false;
        }
    }
    for (; i < uri.size(); ++i) {
        if (!Is(uri[i], kUriBit)) return false;
    }
    return uri != "http://www.w3.org/XML/1998/namespace" && uri != "http://www.w3.org/2000/xmlns/";
}

struct Binding {
    std::string_view prefix;
    std::string_view uri;
};

// Most texts compared here are prefixes of one byte, which need no call to the library.
[[gnu::always_inline]] inline bool Same(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    if (a.size() == 1) return a[0] == b[0];
    return std::memcmp(a.data(), b.data(), a.size()) == 0;
}

bool IsXmlns(std::string_view text) { return Same(text, "xmlns"); }
bool IsXml(std::string_view text) { return Same(text, "xml"); }

// Whether the n bytes at a and at b are equal, n up to 8, when 8 bytes can be read at each.
bool SameShort(const unsigned char* a, const unsigned char* b, size_t n)
{
    uint64_t x = 0;
    uint64_t y = 0;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    if (n == 8) return x == y;
    const uint64_t low = (uint64_t{1} << (8 * n)) - 1;
    const uint64_t mask = std::endian::native == std::endian::little ? low : ~(~uint64_t{0} >> (8 * n));
    return ((x ^ y) & mask) == 0;
}

// A qualified name with the length of its prefix (0 without one).
struct Name {
    std::string_view text;
    size_t prefixLength = 0;
    std::string_view Prefix() const { return text.substr(0, prefixLength); }
    std::string_view Local() const { return prefixLength ? text.substr(prefixLength + 1) : text; }
};

struct Attribute {
    Name name;
    std::string_view value;
    const std::string_view* uri = nullptr;  // the bound namespace of a prefixed name
};

struct Open {
    Name name;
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

    bool Run() { return Declaration() && Markup(); }

private:
    const unsigned char* mAt;
    const unsigned char* const mEnd;
    Open mOpen[kMaxQuickDepth];
    size_t mDepth = 0;
    std::vector<Binding> mBindings;
    Attribute mAttributes[kMaxQuickAttributes];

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
        while (More() && Is(static_cast<char>(*mAt), kBlankBit)) ++mAt;
        return static_cast<size_t>(mAt - start);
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

    // The qualified name whose first byte (a name start) is at at: a name, or two joined by one
    // colon. The byte after it, or null. A second colon is left to the state that follows. The
    // markup ends with '>', which no name takes, so the scan needs no bound.
    [[gnu::always_inline]] static const unsigned char* QName(const unsigned char* at, Name& name)
    {
        const unsigned char* const start = at;
        do {
            ++at;
        } while (kBits[*at] & kNameBit);
        size_t prefixLength = 0;
        if (*at == ':') {
            prefixLength = static_cast<size_t>(at - start);
            if (!(kBits[*++at] & kNameStartBit)) return nullptr;
            do {
                ++at;
            } while (kBits[*at] & kNameBit);
        }
        const size_t length = static_cast<size_t>(at - start);
        if (length > kMaxQuickName) return nullptr;
        name.text = std::string_view(reinterpret_cast<const char*>(start), length);
        name.prefixLength = prefixLength;
        return at;
    }

    const std::string_view* Lookup(std::string_view prefix) const
    {
        for (size_t i = mBindings.size(); i-- > 0;) {
            if (Same(mBindings[i].prefix, prefix)) return &mBindings[i].uri;
        }
        return nullptr;
    }

    // The namespace declarations among the tag's attributes come into scope.
    bool Declarations(size_t count)
    {
        for (size_t i = 0; i < count; ++i) {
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
        return true;
    }

    // Every prefix of the tag's attributes bound, and no two attributes of one namespace with one
    // local name. Distinct names under one prefix are distinct in its namespace; only attributes
    // under different prefixes, which may be bound to one URI, are compared by namespace.
    bool PrefixedAttributes(size_t count)
    {
        std::string_view lastPrefix;
        const std::string_view* lastUri = nullptr;
        bool severalPrefixes = false;
        for (size_t i = 0; i < count; ++i) {
            Attribute& attribute = mAttributes[i];
            attribute.uri = nullptr;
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
        return !severalPrefixes || NoAttributeTwiceInANamespace(count);
    }

    bool NoAttributeTwiceInANamespace(size_t count) const
    {
        for (size_t i = 0; i < count; ++i) {
            const Attribute& attribute = mAttributes[i];
            if (!attribute.uri) continue;
            for (size_t j = 0; j < i; ++j) {
                const Attribute& other = mAttributes[j];
                if (other.uri && Same(other.name.Local(), attribute.name.Local()) && Same(*other.uri, *attribute.uri)) {
                    return false;
                }
            }
        }
        return true;
    }

    // An attribute name already among the tag's first count ones.
    bool Repeated(size_t count, std::string_view name) const
    {
        for (size_t j = 0; j < count; ++j) {
            if (Same(mAttributes[j].name.text, name)) return true;
        }
        return false;
    }

    void Close()
    {
        --mDepth;
        if (mBindings.size() != mOpen[mDepth].bindings) mBindings.resize(mOpen[mDepth].bindings);
    }

    bool Markup();
};

// The state machine over the markup, from the first byte after the declaration. The cursor and
// the state stay in registers. A tag in its usual form (attributes each after one blank, '='
// right after the name, no blanks around it) is read by its action at once; any other byte goes
// through the transition table. A tag's attributes are checked against each other at its '>'.
bool QuickChecker::Markup()
{
    // A plain document ends with '>' and blanks: the markup is read up to that '>', so that no
    // name or blank scan can pass the end, and the blanks after it are the epilog.
    const unsigned char* end = mEnd;
    while (end > mAt && (kBits[end[-1]] & kBlankBit)) --end;
    if (end == mAt || end[-1] != '>') return false;
    mBindings.reserve(8);
    const unsigned char* at = mAt;
    uint8_t state = sProlog;
    // The start tag being read: its attributes so far, the prefix all its prefixed attributes
    // share (uniform while there is one), and a 64-bit mask of its attribute names' hashes.
    size_t count = 0;
    uint64_t seen = 0;
    bool declarations = false;
    bool prefixed = false;
    bool uniform = true;
    std::string_view sharedPrefix;
    // The last prefix looked up and its namespace, until the bindings change.
    std::string_view cachedPrefix;
    const std::string_view* cachedUri = nullptr;
    const auto lookup = [&](std::string_view prefix) __attribute__((always_inline)) -> const std::string_view* {
        if (cachedUri && Same(prefix, cachedPrefix)) return cachedUri;
        cachedUri = Lookup(prefix);
        cachedPrefix = prefix;
        return cachedUri;
    };
    const auto close = [&]() __attribute__((always_inline)) {
        const size_t before = mBindings.size();
        Close();
        if (mBindings.size() != before) cachedUri = nullptr;
    };
    const auto tagEnd = [&]() __attribute__((always_inline)) -> bool {
        if (count != 0) {
            if (declarations) {
                cachedUri = nullptr;
                if (!Declarations(count) || (prefixed && !PrefixedAttributes(count))) return false;
            } else if (prefixed) {
                if (uniform ? !lookup(sharedPrefix) : !PrefixedAttributes(count)) return false;
            }
        }
        count = 0;
        seen = 0;
        declarations = false;
        prefixed = false;
        uniform = true;
        const Name& name = mOpen[mDepth - 1].name;
        if (!name.prefixLength) return !IsXmlns(name.text);
        const std::string_view prefix = name.Prefix();
        return !IsXml(prefix) && !IsXmlns(prefix) && lookup(prefix);
    };
    // The attribute whose name starts at at; the byte after its name, or null.
    const auto attributeName = [&](const unsigned char* from) __attribute__((always_inline)) -> const unsigned char* {
        if (count == kMaxQuickAttributes) return nullptr;
        Attribute& attribute = mAttributes[count];
        from = QName(from, attribute.name);
        if (!from) return nullptr;
        const std::string_view text = attribute.name.text;
        // No name twice in a tag: a name whose hash bit is set already is compared with the
        // earlier ones.
        const size_t n = text.size();
        const uint64_t bit = uint64_t{1} << ((n * 8 + static_cast<unsigned char>(text[n - 1])) & 63);
        if ((seen & bit) && Repeated(count, text)) return nullptr;
        seen |= bit;
        if (text[0] == 'x' && n >= 5 && Same(text.substr(0, 5), "xmlns")) declarations = true;
        if (const size_t p = attribute.name.prefixLength) {
            const std::string_view prefix = text.substr(0, p);
            if (!prefixed) {
                prefixed = true;
                sharedPrefix = prefix;
            } else if (uniform && !Same(prefix, sharedPrefix)) {
                uniform = false;
            }
        }
        return from;
    };
    // The quoted value whose opening quote is at at; the byte after its closing quote, or null.
    const auto value = [&](const unsigned char* from) __attribute__((always_inline)) -> const unsigned char* {
        const unsigned char quote = *from;
        const unsigned char* const start = from + 1;
        from = Skip(start, end, quote == '"' ? kInDoubleQuotesBit : kInSingleQuotesBit);
        if (from == end || *from != quote) return nullptr;
        mAttributes[count++].value =
            std::string_view(reinterpret_cast<const char*>(start), static_cast<size_t>(from - start));
        return from + 1;
    };
    // Attributes in their usual form from at, a blank before each; the state after the last.
    const auto attributes = [&](const unsigned char*& from, uint8_t after) __attribute__((always_inline)) -> bool {
        while (*from == ' ' && (kBits[from[1]] & kNameStartBit)) {
            from = attributeName(from + 1);
            if (!from) return false;
            if (*from != '=' || (from[1] != '"' && from[1] != '\'')) {
                state = sAttrNameEnd;
                return true;
            }
            from = value(from + 1);
            if (!from) return false;
            after = sAfterValue;
        }
        state = after;
        return true;
    };
    // After a tag's name or last attribute: its '>', or its "/>" right after or after one blank.
    const auto tagClose = [&]() __attribute__((always_inline)) -> bool {
        if (state == sAttrNameEnd) return true;
        if (*at == '>') {
            if (!tagEnd()) return false;
            at = Skip(at + 1, end, kTextBit);
            state = sText;
            return true;
        }
        const unsigned char* const slash = at + (*at == ' ');
        if (*slash == '/' && slash[1] == '>') {
            if (!tagEnd()) return false;
            close();
            at = slash + 2;
            if (mDepth) {
                at = Skip(at, end, kTextBit);
                state = sText;
            } else {
                state = sEpilog;
            }
        }
        return true;
    };
    while (at < end) {
        const uint8_t next = kTransitions.next[state][kClassOf[*at]];
        if (next < kFirstAction) {
            state = next;
            ++at;
            continue;
        }
        switch (next) {
        case aText:
            at = Skip(at + 1, end, kTextBit);
            break;
        case aBracket:
            if (end - at >= 3 && at[1] == ']' && at[2] == '>') return false;
            ++at;
            break;
        case aTag:
            // '<' is not the last byte, so the one after it can be read.
            if (kBits[at[1]] & kNameStartBit) {
                if (mDepth == kMaxQuickDepth) return false;
                Name name;
                at = QName(at + 1, name);
                if (!at) return false;
                mOpen[mDepth++] = {name, mBindings.size()};
                if (!attributes(at, sTagName) || !tagClose()) return false;
            } else if (at[1] == '/' && mDepth != 0) {
                // "</" and then the innermost open element's name, followed by a byte that
                // cannot go on with a qualified name (the state after it takes a blank or '>').
                const std::string_view open = mOpen[mDepth - 1].name.text;
                const unsigned char* const name = reinterpret_cast<const unsigned char*>(open.data());
                const size_t n = open.size();
                at += 2;
                if (static_cast<size_t>(end - at) <= n) return false;
                if (n <= 8 && end - at >= 8 ? !SameShort(at, name, n) : std::memcmp(at, name, n) != 0) return false;
                at += n;
                state = sEndTagName;
                if (*at == '>') {
                    close();
                    ++at;
                    if (mDepth) {
                        at = Skip(at, end, kTextBit);
                        state = sText;
                    } else {
                        state = sEpilog;
                    }
                }
            } else {
                return false;
            }
            break;
        case aAttribute:
            at = attributeName(at);
            if (!at) return false;
            state = sAttrNameEnd;
            break;
        case aValue:
            at = value(at);
            if (!at || !attributes(at, sAfterValue) || !tagClose()) return false;
            break;
        case aStartTagEnd:
            if (!tagEnd()) return false;
            at = Skip(at + 1, end, kTextBit);
            state = sText;
            break;
        case aEmptyTagEnd:
            if (!tagEnd()) return false;
            close();
            ++at;
            state = mDepth ? sText : sEpilog;
            break;
        case aEndTagEnd:
            close();
            ++at;
            state = mDepth ? sText : sEpilog;
            break;
        default:
            return false;
        }
    }
    return state == sEpilog;
}

}  // namespace

bool QuickWellFormed(const char* data, size_t size)
{
    if (!data || size == 0) return false;
    QuickChecker checker(data, size);
    return checker.Run();
}

}  // namespace ZMTDOMHelpers
