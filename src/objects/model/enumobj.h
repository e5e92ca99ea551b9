// EnumObj: the enumerated register: option value to option text. The options keep the order
// of their table (buckets by value, insertion order within a bucket), which the writers and
// the host see.
#pragma once

#include "registerobj.h"
#include "uint32hashdictionary.h"

class EnumObj : public RegisterObj {
public:
    using OptionTable = Uint32HashDictionary<ZMString>;

    // The RegisterObj fields, then the options (handed over; null for none).
    EnumObj(uint32_t handle, uint32_t classId, uint32_t parentHandle, const ZMString& name,
            const ZMString* label, const ZMString* comment, std::unique_ptr<DescriptorList> descriptors,
            ObjList* owningTree, std::unique_ptr<SecurityLevelTable> securityLevels,
            uint32_t time, const ZMString* valueText, KAPTypePtr structuredValue,
            std::unique_ptr<OptionTable> options);
    ~EnumObj() override;

    std::unique_ptr<TEQObj> Clone() const override;
    const char* ClassName() const override;
    void Accept(TEQObjVisitor& visitor) const override;

    // Null when the register has no options.
    const OptionTable* Options() const { return mOptions.get(); }

protected:
    EnumObj(const EnumObj& other);

private:
    std::unique_ptr<OptionTable> mOptions;
};
