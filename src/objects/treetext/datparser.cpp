// DatParser: tokens, the file structure, the object blocks and their common part; and
// ParseDatTree.
#include "datparser.h"

#include "dattree.h"
#include "datparserrules.h"
#include "objlist.h"

#include <istream>
#include <string>

int DatParser::Parse(xlator_scan& scanner)
{
    mScanner = &scanner;
    mHaveLookahead = false;
    mDepth = 0;
    try {
        Push();  // the initial state
        ParseTreeFile();
        return 0;
    } catch (const Abort&) {
        return 1;
    }
}

int32_t DatParser::Peek()
{
    if (!mHaveLookahead) {
        mLookahead = mScanner->Lex(mValue);
        // The scanner has reported its own error.
        if (mLookahead == kTokAbort) throw Abort();
        // The end marker ends the text like its end.
        if (mLookahead < 0) mLookahead = kTokEnd;
        mHaveLookahead = true;
    }
    return mLookahead;
}

DatValue DatParser::Take(int32_t token)
{
    if (Peek() != token) SyntaxError();
    Push();
    mHaveLookahead = false;
    return mValue;
}

void DatParser::TakeKeyAndEquals(int32_t keyword)
{
    Take(keyword);
    Take(kTokEquals);
}

uint32_t DatParser::TakeField(int32_t keyword)
{
    TakeKeyAndEquals(keyword);
    return TakeInteger();
}

void DatParser::SyntaxError()
{
    ++mErrors;
    mScanner->Error("Syntax error");
    throw Abort();
}

void DatParser::Push()
{
    if (mDepth >= kMaxDepth) {
        mScanner->Error("Parser stack overflow");
        throw Abort();
    }
    ++mDepth;
}

void DatParser::ParseTreeFile()
{
    bool revision = false;
    if (Peek() == kTokTreeRevision) {
        ParseTreeName();
        // A tree name stands only before a revision line.
        if (Peek() != kTokRevision) SyntaxError();
    }
    if (Peek() == kTokRevision) {
        ParseRevision();
        revision = true;
    }
    List objects(*this, false);
    do {
        if (!IsBlockStart(Peek())) SyntaxError();
        ParseObject();
        objects.Next();
    } while (Peek() != kTokEnd);
    if (!revision) mScanner->Error("\nDAT PARSER WARNING: No revision number in file\n");
}

void DatParser::ParseTreeName()
{
    Production rule(*this);
    TakeKeyAndEquals(kTokTreeRevision);
    mTree.SetName(TakeString());
    rule.Reduce();
}

void DatParser::ParseRevision()
{
    Production rule(*this);
    const uint32_t revision = TakeField(kTokRevision);
    if (revision != DatTreeRevision) {
        mScanner->Error("\nDAT PARSER WARNING: Wrong revision, got %u, expected %u.\n", static_cast<unsigned>(revision),
                        static_cast<unsigned>(DatTreeRevision));
    }
    rule.Reduce();
}

uint32_t DatParser::ParseObject()
{
    Production rule(*this);
    const int32_t kind = Peek();
    Take(kind);
    TEQObjFields fields = ParseCommon();
    switch (kind) {
    case kTokSavedAsTEQ:
        if (!IsDuplicate(fields.handle)) Insert<TEQObj>(fields);
        break;
    case kTokSavedAsModule:
    case kTokSavedAsManager: BuildModule(kind, fields); break;
    default: BuildRegister(kind, fields); break;
    }
    rule.Reduce();
    return fields.handle;
}

bool DatParser::IsDuplicate(uint32_t handle)
{
    if (!mTree.Contains(handle)) return false;
    // The earlier object stays; the block's handle still stands in any list that holds it.
    mScanner->Error("\nDuplicate definition for handle: %d\n", static_cast<int32_t>(handle));
    return true;
}

void DatParser::InsertObject(std::unique_ptr<TEQObj> object)
{
    mTree.Insert(std::move(object));
}

TEQObjFields DatParser::ParseCommon()
{
    Production rule(*this);
    TEQObjFields fields;
    fields.owningTree = &mTree;
    fields.handle = TakeInteger();
    TakeKeyAndEquals(kTokClassId);
    fields.classId = ParseClass();
    fields.parentHandle = TakeField(kTokParent);
    TakeKeyAndEquals(kTokName);
    fields.name = TakeString();
    List list(*this, true);
    for (;;) {
        const int32_t token = Peek();
        if (token != kTokLabel && token != kTokComment && token != kTokDescriptors && token != kTokSecurityLevels) break;
        ParseCommonField(fields);
        list.Next();
    }
    rule.Reduce();
    return fields;
}

void DatParser::ParseCommonField(TEQObjFields& fields)
{
    Production rule(*this);
    switch (Peek()) {
    case kTokLabel:
        TakeKeyAndEquals(kTokLabel);
        fields.label = NewText(TakeString());
        break;
    case kTokComment:
        TakeKeyAndEquals(kTokComment);
        fields.comment = NewText(TakeString());
        break;
    case kTokDescriptors:
        TakeKeyAndEquals(kTokDescriptors);
        fields.descriptors = ParseItemList();
        break;
    default:
        TakeKeyAndEquals(kTokSecurityLevels);
        fields.securityLevels = ParseSecurityLevels();
        break;
    }
    rule.Reduce();
}

std::unique_ptr<TEQObj::DescriptorList> DatParser::ParseItemList()
{
    auto items = std::make_unique<TEQObj::DescriptorList>();
    Take(kTokLBrace);
    List list(*this, true);
    for (;;) {
        if (Peek() == kTokString) {
            items->push_back(TakeString());
        } else if (Peek() == kTokInteger) {
            // An integer item is its decimal text.
            const DatValue item = Take(kTokInteger);
            items->push_back(ZMString(item.negative ? std::to_string(static_cast<int32_t>(item.integer))
                                                    : std::to_string(item.integer)));
        } else {
            break;
        }
        list.Next();
    }
    Take(kTokRBrace);
    return items;
}

std::unique_ptr<TEQObj::SecurityLevelTable> DatParser::ParseSecurityLevels()
{
    // One bucket: the table keeps the order of the text, so a tree written again reads the same.
    auto levels = std::make_unique<TEQObj::SecurityLevelTable>(1);
    Take(kTokLBrace);
    List list(*this, true);
    // A method the writer has no name for is written by its id.
    while (Peek() == kTokMethod || Peek() == kTokInteger) {
        const uint32_t method = Take(Peek()).integer;
        const uint32_t level = TakeInteger();
        levels->InsertKeyAndValue(method, level);
        list.Next();
    }
    Take(kTokRBrace);
    return levels;
}

uint32_t DatParser::ParseClass()
{
    Production rule(*this);
    const int32_t token = Peek();
    if (token != kTokClass && token != kTokInteger) SyntaxError();
    const uint32_t id = Take(token).integer;
    rule.Reduce();
    return id;
}

CompleteObjectHandle DatParser::ParseHandle()
{
    Production rule(*this);
    const uint32_t handle = TakeInteger();
    CompleteObjectHandle result(handle);
    if (Peek() == kTokNode) result.SetNode(ZMString(Take(kTokNode).text));
    rule.Reduce();
    return result;
}

namespace {

std::unique_ptr<ObjList> ParseWith(LexConfigFile& scanner)
{
    auto tree = std::make_unique<ObjList>();
    DatParser parser(*tree);
    if (parser.Parse(scanner) != 0) throw BadDataFile();
    return tree;
}

} // namespace

std::unique_ptr<ObjList> ParseDatTree(std::istream& in, std::ostream& err)
{
    LexConfigFile scanner(in, err);
    return ParseWith(scanner);
}

std::unique_ptr<ObjList> ParseDatTree(std::string_view text, std::ostream& err)
{
    LexConfigFile scanner(text, err);
    return ParseWith(scanner);
}
