// NUVType, the root of every NUV value class: the ten operations every value offers, the
// exceptions of the value model, the naming convention of value classes and the helpers that
// place character data in a blob.
//
// Blob rules every value class follows:
// - a value is built inside a blob, `new (blob) SomeType(blob, ...)` (see memoryblob.h), and
//   records it as its owning blob; everything it points to is taken from the same blob;
// - a child whose owning blob differs from its parent's is refused with FromWrongBlob
//   (CheckSameBlob) and the parent stays as it was;
// - a value is never destroyed or freed on its own and no destructor of it runs, so value
//   classes are trivially destructible: no std::string, ZMString or other owning member
//   (texts go into the blob with MemoryBlobStrDup);
// - Clone builds a deep copy in another blob, so the copy outlives the first blob.
#pragma once

#include "memoryblob.h"
#include "zmstring.h"
#include "zmxmsg.h"

#include <cstdint>
#include <iosfwd>

class NuvWriter;
class NUVTypeContainer;
class NUVTypeStructure;

class NUVType : public MixinRegisteredBlob {
public:
    // --- Exceptions (thrown by value; each carries only its message) -----------------------
    class Exceptions : public ZMXmsg {
    protected:
        explicit Exceptions(const ZMString& message) : ZMXmsg(message) {}
    };
    // An element index out of range: "Bad Index", or the text of BadIndexText.
    class BadIndex : public Exceptions {
    public:
        BadIndex();
        explicit BadIndex(const ZMString& text);
    };
    // A value of the wrong class: "Invalid Type" for a failed name test, the Invalid text for
    // a failed cast.
    class InvalidType : public Exceptions {
    public:
        InvalidType();
        // "InvalidType::Invalid dynamic_cast<" expected ">(" actual ")".
        static InvalidType Invalid(const ZMString& expected, const ZMString& actual);

    private:
        struct FromText {};
        InvalidType(FromText, const ZMString& message) : Exceptions(message) {}
    };
    // A child that does not live in its parent's blob.
    class FromWrongBlob : public Exceptions {
    public:
        FromWrongBlob();
    };
    // A failure of the wire codec: "Parse Error " + message.
    class ParseError : public Exceptions {
    public:
        explicit ParseError(const ZMString& message);
    };

    // --- The ten operations ------------------------------------------------------------------
    // The class name (the class's identity in type tests) and the type label (selects the text
    // form: "noname" bare, "string" quoted, anything else a named block). Both are references to
    // strings that live for the whole process; copy them to keep them.
    virtual const ZMString& ClassName() const = 0;
    virtual const ZMString& TypeName() const = 0;
    // The value's wire form.
    virtual void Encode(NuvWriter& writer) const = 0;
    // The value's body on a stream; separator is what precedes each nested value. The base
    // prints nothing.
    virtual void PrintValue(std::ostream& out, const char* separator) const;
    // The value as text; by default what PrintToString returns.
    virtual ZMString ToString(int flags, int digits, bool squeeze) const;
    // The full printed form: the low 16 bits of flags (std::ios_base::fmtflags values) are
    // added to a fresh stream's flags, its precision set, and the value printed with
    // PrintQualifiedValue and the separator "\n\t". With squeeze, every newline, carriage
    // return and tab becomes a blank and then each pair of blanks one blank.
    virtual ZMString PrintToString(int flags, int precision, bool squeeze) const;
    // The stored text form, which the string-object parser reads back: "\n\t", for a named
    // value its label and "\n\t{", the body with the separator "\n\t", the "u" mark of an
    // unsigned value, for a named value "\n\t}". Hexadecimal numbers show their base ("0x");
    // the stream's flags, precision and locale are put back afterwards, also on failure.
    // Floating numbers and quoted texts are printed so that they read back (storedform.h).
    // Defined with the other printers in printqualified.cpp.
    void PrintText(std::ostream& out) const;
    // A deep copy built in blob; null when the blob yields no memory (or is null).
    virtual NUVType* Clone(MemoryBlob* blob) const = 0;
    // The value's wire form where it is nested in another value; by default Encode.
    virtual void WriteValue(NuvWriter& writer) const;
    // Top-level entry of the wire writer (nuvwrite.cpp): appends value's WriteValue at the
    // writer's cursor; a codec error code becomes ParseError "Caught parse error <code> during
    // NUVType::write". Bytes written before a failure stay.
    static void write(const NUVType& value, NuvWriter& writer);
    // Value equality, defined by each family.
    virtual bool operator==(const NUVType& other) const = 0;
    bool operator!=(const NUVType& other) const { return !(*this == other); }

    // --- Kind tests ------------------------------------------------------------------------
    // The value as a container or a structure (the same as a dynamic_cast to that class, for
    // its subclasses too); null for any other value. A virtual call, cheap enough for the
    // writers, which test every value they meet.
    virtual const NUVTypeContainer* AsContainer() const { return nullptr; }
    virtual const NUVTypeStructure* AsStructure() const { return nullptr; }

    // --- Helpers ---------------------------------------------------------------------------
    // Throws InvalidType built by Invalid("Not a NewType", ClassName()); called after a failed
    // cast of this value.
    [[noreturn]] void RaiseNotANewType() const;
    [[noreturn]] static void ThrowFromWrongBlob();
    // Throws FromWrongBlob unless child lives in this value's owning blob.
    void CheckSameBlob(const NUVType& child) const
    {
        if (child.OwningBlob() != OwningBlob()) ThrowFromWrongBlob();
    }

    // The name pair of the root class; no value returns it.
    static const ZMString& StaticClassNameRef();
    static const ZMString& StaticTypeNameRef();

protected:
    explicit NUVType(MemoryBlob* blob) : MixinRegisteredBlob(blob) {}
};

// "Bad Index " index " Should be between 0 and " last, both in unsigned decimal.
ZMString BadIndexText(uint32_t index, uint32_t last);

// Copies a NUL-terminated text (null counts as empty) into blob, taking its length plus 12
// bytes, and returns the copy. Throws std::bad_alloc when the blob yields no memory.
char* MemoryBlobStrDup(const char* text, MemoryBlob* blob);

// A string built once and kept for the rest of the process (never destroyed, so values used
// from other static objects' destructors still find their names). Every call with the same
// text returns the same string.
const ZMString& MakeStaticName(const char* text);

// Naming convention of value classes. Inside a concrete class:
//     NUV_VALUE_NAMES
// declares the ClassName/TypeName overrides, StaticClassNameRef/StaticTypeNameRef (references
// to the process-lifetime strings) and StaticClassName (a new ZMString holding the class name,
// for type tests made without a value at hand). In the class's .cpp:
//     NUV_DEFINE_VALUE_NAMES(SignedType, "SignedType", "noname")
// An abstract class that owns a name pair no value returns uses NUV_ABSTRACT_NAMES and
// NUV_DEFINE_ABSTRACT_NAMES in the same way.
#define NUV_ABSTRACT_NAMES                                                                    \
    static const ZMString& StaticClassNameRef();                                              \
    static const ZMString& StaticTypeNameRef();                                               \
    static ZMString StaticClassName() { return StaticClassNameRef(); }

#define NUV_VALUE_NAMES                                                                       \
    NUV_ABSTRACT_NAMES                                                                        \
    const ZMString& ClassName() const override { return StaticClassNameRef(); }               \
    const ZMString& TypeName() const override { return StaticTypeNameRef(); }

#define NUV_DEFINE_ABSTRACT_NAMES(Class, classText, typeText)                                 \
    const ZMString& Class::StaticClassNameRef()                                               \
    {                                                                                         \
        static const ZMString& name = MakeStaticName(classText);                              \
        return name;                                                                          \
    }                                                                                         \
    const ZMString& Class::StaticTypeNameRef()                                                \
    {                                                                                         \
        static const ZMString& name = MakeStaticName(typeText);                               \
        return name;                                                                          \
    }

#define NUV_DEFINE_VALUE_NAMES(Class, classText, typeText) NUV_DEFINE_ABSTRACT_NAMES(Class, classText, typeText)
