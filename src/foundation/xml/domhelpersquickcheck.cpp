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

// Short texts compare faster by hand than through the library's call.
bool Same(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

struct Open {
    Name name;
    size_t bindings;  // bindings in scope outside the element
};

class QuickChecker {
public:
    QuickChecker(const char* data, size_t size) : mAt(data), mEnd(data + size) {}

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
    const char* mAt;
    const char* mEnd;
    std::vector<Open> mOpen;
    std::vector<Binding> mBindings;
    std::vector<Attribute> mAttributes;

    bool More() const { return mAt < mEnd; }
    bool Take(char c)
    {
        if (!More() || *mAt != c) return false;
        ++mAt;
        return true;
    }
    bool Take(std::string_view text)
    {
        if (static_cast<size_t>(mEnd - mAt) < text.size() || std::string_view(mAt, text.size()) != text) return false;
        mAt += text.size();
        return true;
    }
    size_t Blanks()
    {
        const char* start = mAt;
        while (More() && Is(*mAt, kBlank)) ++mAt;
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
        const char quote = *mAt++;
        const char* const start = mAt;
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

    // A qualified name: a name, or two joined by one colon (each starting as a name does).
    bool QName(Name& name)
    {
        const char* const start = mAt;
        const char* at = start;
        if (at == mEnd || !Is(*at, kNameStart)) return false;
        while (++at < mEnd && Is(*at, kName)) {
        }
        name.prefixLength = 0;
        if (at < mEnd && *at == ':') {
            name.prefixLength = static_cast<size_t>(at - start);
            if (++at == mEnd || !Is(*at, kNameStart)) return false;
            while (++at < mEnd && Is(*at, kName)) {
            }
            if (at < mEnd && *at == ':') return false;
        }
        mAt = at;
        name.text = std::string_view(start, static_cast<size_t>(at - start));
        return name.text.size() <= kMaxQuickName;
    }

    bool Value(std::string_view& value)
    {
        if (!More() || (*mAt != '"' && *mAt != '\'')) return false;
        const char quote = *mAt++;
        const uint8_t allowed = quote == '"' ? kInDoubleQuotes : kInSingleQuotes;
        const char* const start = mAt;
        const char* at = start;
        while (at < mEnd && Is(*at, allowed)) ++at;
        mAt = at;
        value = std::string_view(start, static_cast<size_t>(at - start));
        return Take(quote);
    }

    // The text up to the next markup.
    bool Text()
    {
        for (;;) {
            const char* at = mAt;
            while (at < mEnd && Is(*at, kText)) ++at;
            mAt = at;
            if (!More() || *mAt != ']') return More() && *mAt == '<';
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

    // The start tag's attributes: distinct names, declarations first into scope, then every
    // prefix bound, and no two attributes of one namespace with one local name.
    bool Attributes()
    {
        for (size_t i = 0; i < mAttributes.size(); ++i) {
            const Name& name = mAttributes[i].name;
            for (size_t j = 0; j < i; ++j) {
                if (mAttributes[i].key == mAttributes[j].key && Same(name.text, mAttributes[j].name.text)) return false;
            }
            const std::string_view value = mAttributes[i].value;
            if (Same(name.text, "xmlns")) {
                if (!value.empty() && !IsPlainAbsoluteUri(value)) return false;
            } else if (Same(name.Prefix(), "xmlns")) {
                const std::string_view prefix = name.Local();
                if (Same(prefix, "xml") || Same(prefix, "xmlns") || !IsPlainAbsoluteUri(value)) return false;
                mBindings.push_back({prefix, value});
            }
        }
        // Distinct names under one prefix are distinct in its namespace; only attributes under
        // different prefixes, which may be bound to one URI, are compared by namespace.
        std::string_view lastPrefix;
        const std::string_view* lastUri = nullptr;
        bool severalPrefixes = false;
        for (Attribute& attribute : mAttributes) {
            const std::string_view prefix = attribute.name.Prefix();
            if (prefix.empty() || Same(prefix, "xmlns")) continue;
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
        for (size_t i = 0; i < mAttributes.size(); ++i) {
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
        ++mAt;  // '<'
        Name name;
        if (!QName(name)) return false;
        mOpen.push_back({name, mBindings.size()});
        if (mOpen.size() > kMaxQuickDepth) return false;
        mAttributes.clear();
        for (;;) {
            const size_t blanks = Blanks();
            if (Take("/>")) {
                empty = true;
                break;
            }
            if (Take('>')) {
                empty = false;
                break;
            }
            Attribute attribute;
            if (!blanks || !QName(attribute.name)) return false;
            Blanks();
            if (!Take('=')) return false;
            Blanks();
            if (!Value(attribute.value)) return false;
            attribute.key = KeyOf(attribute.name.text);
            if (mAttributes.size() == kMaxQuickAttributes) return false;
            mAttributes.push_back(attribute);
        }
        if (!Attributes()) return false;
        if (!name.prefixLength) return !Same(name.text, "xmlns");
        const std::string_view prefix = name.Prefix();
        return !Same(prefix, "xml") && !Same(prefix, "xmlns") && Lookup(prefix);
    }

    void Close()
    {
        mBindings.resize(mOpen.back().bindings);
        mOpen.pop_back();
    }

    bool Element()
    {
        bool empty = false;
        if (!StartTag(empty)) return false;
        if (empty) Close();
        while (!mOpen.empty()) {
            if (!Text()) return false;
            if (Take("</")) {
                Name name;
                if (!QName(name) || !Same(name.text, mOpen.back().name.text)) return false;
                Blanks();
                if (!Take('>')) return false;
                Close();
            } else if (mAt + 1 < mEnd && Is(mAt[1], kNameStart)) {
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
