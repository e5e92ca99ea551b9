// BoundedObj: the numeric register with bounds: element 0 of the bounds is the lower bound,
// element 1 the upper bound.
#pragma once

#include "registerobj.h"

#include <vector>

class BoundedObj : public RegisterObj {
public:
    using BoundList = TEQObjFields::BoundList;

    // The RegisterObj fields, then the bounds of the record.
    explicit BoundedObj(TEQObjFields&& fields);
    ~BoundedObj() override;

    std::unique_ptr<TEQObj> Clone() const override;
    const char* ClassName() const override;
    void Accept(TEQObjVisitor& visitor) const override;

    // Null when the register has no bounds; a list read from a file may hold fewer than two.
    const BoundList* Bounds() const { return mBounds.get(); }
    // True with both bounds when the list holds at least two values.
    bool GetBounds(double& lower, double& upper) const;

protected:
    BoundedObj(const BoundedObj& other);

private:
    OptionalPart<BoundList> mBounds;
};
