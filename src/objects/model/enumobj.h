// EnumObj: the enumerated register: option value to option text. The options keep the order
// of their table (buckets by value, insertion order within a bucket), which the writers and
// the host see.
#pragma once

#include "registerobj.h"
#include "uint32hashdictionary.h"

class EnumObj : public RegisterObj {
public:
    using OptionTable = TEQObjFields::OptionTable;

    // The RegisterObj fields, then the options of the record.
    explicit EnumObj(TEQObjFields&& fields);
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
