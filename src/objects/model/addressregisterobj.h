// AddressRegisterObj: the register that holds an object address, with the classes whose
// objects it may name.
#pragma once

#include "registerobj.h"

#include <vector>

class AddressRegisterObj : public RegisterObj {
public:
    using ClassList = TEQObjFields::ClassList;

    // The RegisterObj fields, then the allowed class ids of the record.
    explicit AddressRegisterObj(TEQObjFields&& fields);
    ~AddressRegisterObj() override;

    std::unique_ptr<TEQObj> Clone() const override;
    const char* ClassName() const override;
    void Accept(TEQObjVisitor& visitor) const override;

    // Null when the register has no list.
    const ClassList* AllowedClasses() const { return mAllowedClasses.get(); }

protected:
    AddressRegisterObj(const AddressRegisterObj& other);

private:
    std::unique_ptr<ClassList> mAllowedClasses;
};
