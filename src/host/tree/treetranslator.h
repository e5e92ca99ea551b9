// XLTEQ::TreeTranslator: the program translator that answers a statement from the device's
// object tree when the device side has no answer for it. Subclasses give the device's tree
// (GetTree), say what device work each statement needs (GetTargetRequests) and give the device
// side's results (GetDeviceResult); whatever that leaves unanswered goes to the method invoker,
// its second base, whose slots a subclass may replace class by class.
#pragma once

#include "refbase.h"
#include "teqmethodinvoker.h"
#include "teqprogramtranslator.h"
#include "translationtree.h"

#include <cstdint>

class NUVType;
class TranslationTreeReader;

namespace XLTEQ {

class TreeTranslator : public TEQProgramTranslator, public TEQMethodInvoker {
public:
    ~TreeTranslator() override;

    // GetDeviceResult, and GetTreeResult when the device side gives none.
    NUVType* GetMethodResult(uint32_t handle, uint32_t methodId, NUVType* argument) override;
    // The results of a whole program are collected over one hold of the device's tree (taken
    // once from GetTree), so every statement sees the same tree and answers under that hold
    // without taking one of its own.
    IRefPtr<XL::Response>& GetProgramResponse(IRefPtr<XL::Response>& out, TEQRequest* request) override;

    // The device's tree; null when there is none.
    virtual void GetTree(IRefPtr<TranslationTree>& out) = 0;
    // The result the device side gives (from its map and cache), built in the argument's blob;
    // null when it has none.
    virtual NUVType* GetDeviceResult(uint32_t handle, uint32_t methodId, NUVType* argument) = 0;
    // The invoker's result from the device's tree; ZMXmsg "No tree" when there is none.
    virtual NUVType* GetTreeResult(uint32_t handle, uint32_t methodId, NUVType* argument);

protected:
    TreeTranslator() = default;

private:
    // The hold of the tree while GetProgramResponse collects results; null otherwise.
    const TranslationTreeReader* mProgramTree = nullptr;
};

} // namespace XLTEQ
