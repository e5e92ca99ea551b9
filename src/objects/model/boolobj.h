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
    void SetOnLabel(const ZMString* text) { mOnLabel = CopyOptionalText(text); }
    void SetOffLabel(const ZMString* text) { mOffLabel = CopyOptionalText(text); }
    void SetOnName(const ZMString* text) { mOnName = CopyOptionalText(text); }
    void SetOffName(const ZMString* text) { mOffName = CopyOptionalText(text); }

protected:
    BoolObj(const BoolObj& other);

private:
    std::unique_ptr<ZMString> mOnLabel;
    std::unique_ptr<ZMString> mOffLabel;
    std::unique_ptr<ZMString> mOnName;
    std::unique_ptr<ZMString> mOffName;
};
