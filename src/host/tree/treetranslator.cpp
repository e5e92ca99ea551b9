// XLTEQ::TreeTranslator: the device side first, then the tree.
#include "treetranslator.h"

#include "translationtreereader.h"
#include "zmxmsg.h"

#include <optional>
#include <utility>

namespace XLTEQ {

TreeTranslator::~TreeTranslator() = default;

NUVType* TreeTranslator::GetMethodResult(uint32_t handle, uint32_t methodId, NUVType* argument)
{
    if (NUVType* result = GetDeviceResult(handle, methodId, argument)) return result;
    return GetTreeResult(handle, methodId, argument);
}

NUVType* TreeTranslator::GetTreeResult(uint32_t handle, uint32_t methodId, NUVType* argument)
{
    if (mProgramTree) return InvokeMethod(handle, *mProgramTree, methodId, argument);
    IRefPtr<TranslationTree> tree;
    GetTree(tree);
    if (!tree) throw ZMXmsg("No tree");
    return InvokeMethod(handle, tree, methodId, argument);
}

IRefPtr<XL::Response>& TreeTranslator::GetProgramResponse(IRefPtr<XL::Response>& out, TEQRequest* request)
{
    IRefPtr<TranslationTree> tree;
    GetTree(tree);
    // Without a tree every statement that reaches it asks GetTree again and fails there. The
    // hold takes over the reference: threads sharing the tree write its count once per program.
    std::optional<TranslationTreeReader> hold;
    if (tree) hold.emplace(std::move(tree));
    struct Held {
        const TranslationTreeReader*& slot;
        ~Held() { slot = nullptr; }
    } held{mProgramTree};
    mProgramTree = hold ? &*hold : nullptr;
    return TEQProgramTranslator::GetProgramResponse(out, request);
}

} // namespace XLTEQ
