// A device translator without a device side, for the tests and benchmarks that run programs
// through the request path before the meter translator exists: no statement needs device work,
// the device side answers nothing, so every statement is answered from the device's tree by the
// method invoker. InstallTreeOnlyEngine registers it through the meter translator's factory
// seam, the one way CreateEngine reaches a device translator.
#pragma once

#include "createengine.h"
#include "refbase.h"
#include "translationtree.h"
#include "treetranslator.h"

#include <cstdint>
#include <utility>

class TreeOnlyTranslator : public XLTEQ::TreeTranslator {
public:
    // A null tree gives a device without one.
    explicit TreeOnlyTranslator(IRefPtr<TranslationTree> tree) : mTree(std::move(tree)) {}

    bool GetTargetRequests(uint32_t, uint32_t, NUVType*, XL::Transaction&, IRefPtr<XL::Transaction>&) override
    {
        return true;
    }
    void ProcessResult(XL::Request*, XL::Response*) override {}
    void GetTree(IRefPtr<TranslationTree>& out) override { out = mTree; }
    NUVType* GetDeviceResult(uint32_t, uint32_t, NUVType*) override { return nullptr; }

private:
    IRefPtr<TranslationTree> mTree;
};

// Installs the meter translator's factory: a tree-only translator per request, over `tree` for
// device `deviceId` and without a tree for any other device. The tree is shared by every
// request, on every thread.
inline void InstallTreeOnlyEngine(IRefPtr<TranslationTree> tree, int32_t deviceId)
{
    SetMeterTranslatorFactory([tree = std::move(tree), deviceId](int32_t device) -> IRefPtr<XL::Engine> {
        return IRefPtr<XL::Engine>(new TreeOnlyTranslator(device == deviceId ? tree : IRefPtr<TranslationTree>()));
    });
}
