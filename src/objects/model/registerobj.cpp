// RegisterObj: construction, cloning, and reading and setting the value text.
#include "registerobj.h"

#include "exceptiontype.h"
#include "memoryblob.h"
#include "numerictypes.h"
#include "stringobjectparser.h"
#include "voidtype.h"

#include <sstream>

namespace {

// The size of the blob in which a new value text is tried before it is stored.
constexpr size_t kTrialBlobSize = 4096;

}  // namespace

RegisterObj::RegisterObj(TEQObjFields&& fields)
    : TEQObj(std::move(fields)),
      mTime(fields.time),
      mValueText(std::move(fields.valueText)),
      mStructuredValue(std::move(fields.structuredValue))
{
}

RegisterObj::RegisterObj(const RegisterObj& other)
    : TEQObj(other),
      mTime(other.mTime),
      mValueText(other.mValueText),
      mStructuredValue(CopyKAPType(other.mStructuredValue.get()))
{
}

RegisterObj::~RegisterObj() = default;

std::unique_ptr<TEQObj> RegisterObj::Clone() const
{
    return std::unique_ptr<TEQObj>(new RegisterObj(*this));
}

const char* RegisterObj::ClassName() const
{
    return "RegisterObj";
}

NUVType* RegisterObj::ParseField(const ZMString* text, RegisteredMemoryBlob* blob)
{
    if (!blob) throw BlobCannotBeNull();
    if (!text) return nullptr;
    return ParseStringObject(blob, *text);
}

NUVType* RegisterObj::GetValue(RegisteredMemoryBlob* blob) const
{
    if (!blob) throw BlobCannotBeNull();
    if (mValueText) return ParseStringObject(blob, *mValueText);
    // "No such data": the caller answers with it instead of a value.
    return new (blob) ExceptionType(blob, new (blob) UnsignedType(blob, 5), new (blob) VoidType(blob));
}

NUVType* RegisterObj::GetValueIfSet(RegisteredMemoryBlob* blob) const
{
    return ParseField(mValueText.get(), blob);
}

void RegisterObj::SetValueText(const ZMString* text)
{
    if (!text) {
        mValueText.reset();
        return;
    }
    {
        // The trial value lives only as long as this blob: no stored text is left that a
        // later read cannot turn into a value.
        RegisteredMemoryBlob trial(kTrialBlobSize);
        if (!ParseStringObject(&trial, *text)) throw NotNUVTypeConvertible();
    }
    mValueText.emplace(*text);
}

void RegisterObj::SetValue(const NUVType* value)
{
    if (!value) {
        mValueText.reset();
        return;
    }
    std::ostringstream text;
    value->PrintText(text);
    mValueText.emplace(std::move(text).str());
}
