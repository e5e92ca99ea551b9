// DatParser: the recursive-descent parser of the tree text. One parser serves one parse: it
// takes tokens from a scanner, builds each object block through the object constructors and
// inserts the objects into the tree it was given. It holds no process-wide state.
//
// Nesting is bounded the way a table-driven parser of this grammar bounds it: the parser counts
// the entries such a parser's stack would hold (every symbol of the rules in progress, a list
// counting as one entry, the initial state as one), and a push past 150 entries ends the parse
// with "Parser stack overflow".
#pragma once

#include "datscanner.h"
#include "moduleobj.h"
#include "registerobj.h"
#include "teqobj.h"
#include "teqobjfields.h"

#include <cstdint>
#include <list>
#include <memory>

class KAPArrayLogRecord;
class KAPSchedule;
class KAPType;
class ObjList;
struct KAPAlarm;
struct KAPLogRecord;

class DatParser {
public:
    static constexpr uint32_t kMaxDepth = 150;

    explicit DatParser(ObjList& tree) : mTree(tree) {}
    DatParser(const DatParser&) = delete;
    DatParser& operator=(const DatParser&) = delete;

    // 0 when the whole text was accepted, 1 when the parse was aborted (the messages are on
    // the scanner's error stream). NotQuotable and the errors of the constructors pass.
    int Parse(xlator_scan& scanner);
    uint32_t SyntaxErrors() const { return mErrors; }

private:
    struct Abort {};
    class Production;
    class List;

    // Tokens.
    int32_t Peek();
    DatValue Take(int32_t token);
    uint32_t TakeInteger() { return Take(kTokInteger).integer; }
    ZMString TakeString() { return ZMString(Take(kTokString).text); }
    void TakeKeyAndEquals(int32_t keyword);
    uint32_t TakeField(int32_t keyword);
    [[noreturn]] void SyntaxError();
    void Push();

    // The file and the blocks.
    void ParseTreeFile();
    void ParseTreeName();
    void ParseRevision();
    uint32_t ParseObject();
    // Reports a handle the tree already holds.
    bool IsDuplicate(uint32_t handle);
    // Builds the object of class T from the record and inserts it into the tree.
    template <class T>
    void Insert(TEQObjFields& fields)
    {
        InsertObject(std::make_unique<T>(std::move(fields)));
    }
    void InsertObject(std::unique_ptr<TEQObj> object);
    // The common part of a block, into a new record for the object.
    TEQObjFields ParseCommon();
    void ParseCommonField(TEQObjFields& fields);
    std::unique_ptr<TEQObj::DescriptorList> ParseItemList();
    std::unique_ptr<TEQObj::SecurityLevelTable> ParseSecurityLevels();
    uint32_t ParseClass();
    CompleteObjectHandle ParseHandle();

    // Modules and managers.
    void ParseModuleFields(TEQObjFields& fields);
    std::unique_ptr<ModuleObj::InputList> ParseInputs();
    std::unique_ptr<ModuleObj::HandleList> ParseOutputItems();
    std::unique_ptr<InputClassesList> ParseInputClasses();
    InputClassesList::Values ParseInputClassEntry();
    uint32_t ParseInputType();
    void BuildModule(int32_t kind, TEQObjFields& fields);

    // Registers.
    void ParseRegisterFields(TEQObjFields& fields);
    ZMString ParsePieceSequence();
    std::unique_ptr<ZMString> ParseOptionalPieces(int32_t keyword);
    void BuildRegister(int32_t kind, TEQObjFields& fields);
    void BuildArrayRegister(int32_t kind, TEQObjFields& fields);
    void BuildKindRegister(int32_t kind, TEQObjFields& fields);
    std::unique_ptr<ZMString> ParseBoolText();
    double ParseNumber();

    // KAP values.
    KAPTypePtr ParseKapValue();
    void ParseKapValueInto(std::list<KAPType>& values);
    static bool StartsKapValue(int32_t token);
    int32_t ParseKapHead(bool& available);
    void ParseKapForm(KAPType& value);
    void ParseEvent(KAPType& value);
    void ParseArrayLog(KAPArrayLogRecord& log);
    void ParseLogRecord(KAPLogRecord& record);
    void ParseEventLog(KAPType& value);
    KAPAlarm ParseAlarm();
    void ParseSchedule(KAPSchedule& schedule);
    void ParseHandleArray(KAPType& value);

    ObjList& mTree;
    xlator_scan* mScanner = nullptr;
    bool mHaveLookahead = false;
    int32_t mLookahead = kTokEnd;
    DatValue mValue;
    uint32_t mDepth = 0;
    uint32_t mErrors = 0;
};
