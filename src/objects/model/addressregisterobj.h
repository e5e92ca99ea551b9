// AddressRegisterObj: the register that holds an object address, with the classes whose
// objects it may name.
#pragma once

#include "registerobj.h"

#include <vector>

class AddressRegisterObj : public RegisterObj {
public:
    using ClassList = std::vector<uint32_t>;

    // The RegisterObj fields, then the allowed class ids (handed over; null for none).
    AddressRegisterObj(uint32_t handle, uint32_t classId, uint32_t parentHandle, const ZMString& name,
                       const ZMString* label, const ZMString* comment,
                       std::unique_ptr<DescriptorList> descriptors, ObjList* owningTree,
                       std::unique_ptr<SecurityLevelTable> securityLevels, uint32_t time,
                       const ZMString* valueText, KAPTypePtr structuredValue,
                       std::unique_ptr<ClassList> allowedClasses);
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
