// BoolObj: the boolean register with the labels and names of its two states. The tree text
// writes the labels under "booloptions" and the names under "boolnames".
#pragma once

#include "registerobj.h"

class BoolObj : public RegisterObj {
public:
    // The RegisterObj fields, then on label, off label, on name and off name of the record.
    explicit BoolObj(TEQObjFields&& fields);
    ~BoolObj() override;

    std::unique_ptr<TEQObj> Clone() const override;
    const char* ClassName() const override;
    void Accept(TEQObjVisitor& visitor) const override;

    // Each null when absent.
    const ZMString* OnLabel() const { return mOnLabel.get(); }
    const ZMString* OffLabel() const { return mOffLabel.get(); }
    const ZMString* OnName() const { return mOnName.get(); }
    const ZMString* OffName() const { return mOffName.get(); }

    // Each replaces its text by a copy, or clears it for null.
    void SetOnLabel(const ZMString* text) { mOnLabel.Assign(text); }
    void SetOffLabel(const ZMString* text) { mOffLabel.Assign(text); }
    void SetOnName(const ZMString* text) { mOnName.Assign(text); }
    void SetOffName(const ZMString* text) { mOffName.Assign(text); }

protected:
    BoolObj(const BoolObj& other);

private:
    OptionalText mOnLabel;
    OptionalText mOffLabel;
    OptionalText mOnName;
    OptionalText mOffName;
};
