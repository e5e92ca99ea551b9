// RegisterObj: an object that holds a value. The value is kept as its NUV text, so a tree file
// carries it unchanged; every read parses the text into a value built in the caller's blob.
// Beside it stand the value's time stamp and, for trees read from tree text, a structured
// value (KAPType) that only the tree-text reader sets and only the tree-text writer writes.
#pragma once

#include "teqobj.h"
#include "zmxmsg.h"

#include <cstdint>
#include <memory>

class NUVType;
class RegisteredMemoryBlob;

// A new copy of the structured value (code and payload), or null for none.
KAPTypePtr CopyKAPType(const KAPType* value);

class RegisterObj : public TEQObj {
public:
    class BlobCannotBeNull : public ZMXmsg {
    public:
        BlobCannotBeNull() : ZMXmsg("Blob Cannot Be Null") {}
    };
    class NotNUVTypeConvertible : public ZMXmsg {
    public:
        NotNUVTypeConvertible() : ZMXmsg("Cannot convert to a NUVType") {}
    };

    // The TEQObj fields, then the time, the value text (stored without a trial parse) and the
    // structured value of the record.
    explicit RegisterObj(TEQObjFields&& fields);
    ~RegisterObj() override;

    std::unique_ptr<TEQObj> Clone() const override;
    const char* ClassName() const override;
    void Accept(TEQObjVisitor& visitor) const override;

    // The value's time stamp; 0 means none.
    uint32_t Time() const { return mTime; }
    // Null when the register has no value text, or no structured value.
    const ZMString* ValueText() const { return mValueText.get(); }
    const KAPType* StructuredValue() const { return mStructuredValue.get(); }

    // The value parsed into blob; null when the text does not parse. Without a value text, a
    // new ExceptionType in blob with code 5, a VoidType value and an empty message. A null
    // blob throws BlobCannotBeNull.
    NUVType* GetValue(RegisteredMemoryBlob* blob) const;
    // As GetValue, but null when there is no value text.
    NUVType* GetValueIfSet(RegisteredMemoryBlob* blob) const;
    // Null removes the value text. A text is first parsed as a trial in a blob of its own; a
    // text that gives no value throws NotNUVTypeConvertible and keeps the old text.
    void SetValueText(const ZMString* text);
    // Null removes the value text; a value is stored as its full text form.
    void SetValue(const NUVType* value);

protected:
    RegisterObj(const RegisterObj& other);
    // The stored text of another field parsed into blob (null blob: BlobCannotBeNull); null
    // when the text is absent or does not parse.
    static NUVType* ParseField(const ZMString* text, RegisteredMemoryBlob* blob);
    // Subclasses that never carry a value text over to their copies.
    void DropValueText() { mValueText.reset(); }

private:
    uint32_t mTime;
    OptionalText mValueText;
    KAPTypePtr mStructuredValue;
};
