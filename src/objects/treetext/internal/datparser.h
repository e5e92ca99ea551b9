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

#include <cstdint>
#include <list>
#include <memory>
#include <optional>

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

    struct CommonFields {
        uint32_t handle = 0;
        uint32_t classId = 0;
        uint32_t parent = 0;
        ZMString name;
        std::optional<ZMString> label;
        std::optional<ZMString> comment;
        std::unique_ptr<TEQObj::DescriptorList> descriptors;
        std::unique_ptr<TEQObj::SecurityLevelTable> securityLevels;
    };
    struct ModuleFields {
        std::unique_ptr<ModuleObj::InputList> inputs;
        std::unique_ptr<ModuleObj::HandleList> outputs;
        std::unique_ptr<ModuleObj::HandleList> setups;
        uint32_t setupCount = 0;
        uint32_t updateCount = 0;
        std::optional<ZMString> updatePeriod;
        int32_t state = 0;
        std::unique_ptr<ModuleObj::NameList> inputNames;
        std::unique_ptr<InputClassesList> inputClasses;
        uint32_t managedClass = 0;
    };
    struct RegisterFields {
        std::optional<ZMString> valueText;
        KAPTypePtr structuredValue;
        uint32_t time = 0;
    };

    static const ZMString* OptionalText(const std::optional<ZMString>& text) { return text ? &*text : nullptr; }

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
    void Insert(std::unique_ptr<TEQObj> object);
    CommonFields ParseCommon();
    void ParseCommonField(CommonFields& common);
    std::unique_ptr<TEQObj::DescriptorList> ParseItemList();
    std::unique_ptr<TEQObj::SecurityLevelTable> ParseSecurityLevels();
    uint32_t ParseClass();
    CompleteObjectHandle ParseHandle();

    // Modules and managers.
    ModuleFields ParseModuleFields();
    std::unique_ptr<ModuleObj::InputList> ParseInputs();
    std::unique_ptr<ModuleObj::HandleList> ParseOutputItems();
    std::unique_ptr<InputClassesList> ParseInputClasses();
    InputClassesList::Values ParseInputClassEntry();
    uint32_t ParseInputType();
    void BuildModule(int32_t kind, CommonFields& common);

    // Registers.
    RegisterFields ParseRegisterFields();
    ZMString ParsePieceSequence();
    std::optional<ZMString> ParseOptionalPieces(int32_t keyword);
    void BuildRegister(int32_t kind, CommonFields& common);
    void BuildArrayRegister(int32_t kind, CommonFields& common, RegisterFields& fields);
    void BuildKindRegister(int32_t kind, CommonFields& common, RegisterFields& fields);
    std::optional<ZMString> ParseBoolText();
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
