// The device trees the tree tests run on: the KV6240 fixture tree read from its tree text or
// from its XML form (written by the XML writer and loaded back through LoadTreeFile), with a
// few hand-made objects added for what the fixture does not hold.
#pragma once

#include "arrayregisterobj.h"
#include "boolobj.h"
#include "boundedobj.h"
#include "domhelpers.h"
#include "memoryblob.h"
#include "moduleobj.h"
#include "numerictypes.h"
#include "objlist.h"
#include "registerobj.h"
#include "translationtree.h"
#include "treefile.h"
#include "xmltree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace treefixture {

enum class Form { TreeText, Xml };

inline const char* FormName(Form form) { return form == Form::TreeText ? "TreeText" : "Xml"; }

inline std::string FixturePath() { return std::string(ZMT_FIXTURES) + "/kv6240_tree.dat"; }

// Handles of the hand-made objects.
enum : uint32_t {
    kBareBool = 0x9001,        // no names, labels, value or security table
    kOwnSecurity = 0x9002,     // a numeric register with its own table {21: 7, 22: 5}
    kEmptySecurity = 0x9003,   // a boolean register with an empty own table, value true
    kOneBound = 0x9004,        // a bounded register whose list holds one bound
    kLinkedModule = 0x9005,    // inputs of another node, an unlinked one and one of the own node
    kUnparsedValue = 0x9006,   // a register whose value text does not parse
    kUnparsedBool = 0x9007,    // a boolean register whose value text does not parse
    kNumberBool = 0x9008,      // a boolean register holding a number
};

inline std::unique_ptr<ZMString> Text(const char* text) { return std::make_unique<ZMString>(text); }

// The value text a register stores for value (its printed form).
inline std::unique_ptr<ZMString> ValueText(bool boolean, uint32_t raw)
{
    RegisteredMemoryBlob blob(256);
    TEQObjFields fields{.handle = 1, .classId = 23, .name = ZMString("scratch")};
    RegisterObj scratch(std::move(fields));
    NUVType* value = boolean ? static_cast<NUVType*>(new (&blob) BooleanType(&blob, raw))
                             : static_cast<NUVType*>(new (&blob) UnsignedType(&blob, raw));
    scratch.SetValue(value);
    return std::make_unique<ZMString>(*scratch.ValueText());
}

inline void Add(ObjList& tree, std::unique_ptr<TEQObj> object)
{
    ASSERT_TRUE(tree.Insert(std::move(object)));
}

inline void AddHandMadeObjects(ObjList& tree)
{
    Add(tree, std::make_unique<BoolObj>(TEQObjFields{.handle = kBareBool, .classId = 21, .parentHandle = 1,
                                                     .name = ZMString("Bare bool")}));

    auto own = std::make_unique<TEQObjFields::SecurityLevelTable>(16);
    own->InsertKeyAndValue(22, 5);  // the table's order (buckets by method) puts 21 first
    own->InsertKeyAndValue(21, 7);
    Add(tree, std::make_unique<RegisterObj>(TEQObjFields{.handle = kOwnSecurity, .classId = 23, .parentHandle = 1,
                                                         .name = ZMString("Own levels"),
                                                         .securityLevels = std::move(own),
                                                         .valueText = ValueText(false, 12)}));

    Add(tree, std::make_unique<BoolObj>(TEQObjFields{
                  .handle = kEmptySecurity, .classId = 21, .parentHandle = 1, .name = ZMString("Empty levels"),
                  .securityLevels = std::make_unique<TEQObjFields::SecurityLevelTable>(16),
                  .valueText = ValueText(true, 1), .offLabel = Text("OPEN"), .onName = Text("Closed")}));

    Add(tree, std::make_unique<BoundedObj>(TEQObjFields{.handle = kOneBound, .classId = 24, .parentHandle = 1,
                                                        .name = ZMString("One bound"),
                                                        .bounds = std::make_unique<TEQObjFields::BoundList>(
                                                            TEQObjFields::BoundList{5.0})}));

    auto inputs = std::make_unique<TEQObjFields::InputList>();
    inputs->emplace_back(0x3003, ZMString("plant.KV6240_B"));
    inputs->emplace_back();  // unlinked
    inputs->emplace_back(0x3001);
    Add(tree, std::make_unique<ModuleObj>(TEQObjFields{.handle = kLinkedModule, .classId = 511, .parentHandle = 0x6001,
                                                       .name = ZMString("Linked"), .state = 0, .setupCounter = 7,
                                                       .inputs = std::move(inputs)}));

    Add(tree, std::make_unique<RegisterObj>(TEQObjFields{.handle = kUnparsedValue, .classId = 23, .parentHandle = 1,
                                                         .name = ZMString("Unparsed"),
                                                         .valueText = Text("{ this is no value")}));
    Add(tree, std::make_unique<BoolObj>(TEQObjFields{.handle = kUnparsedBool, .classId = 21, .parentHandle = 1,
                                                     .name = ZMString("Unparsed bool"),
                                                     .valueText = Text("{ this is no value"),
                                                     .onLabel = Text("Up")}));
    Add(tree, std::make_unique<BoolObj>(TEQObjFields{.handle = kNumberBool, .classId = 21, .parentHandle = 1,
                                                     .name = ZMString("Number bool"),
                                                     .valueText = ValueText(false, 1)}));
}

// A scratch file removed with the object.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& name)
        : mPath(std::filesystem::temp_directory_path() /
                (name + "-" + std::to_string(static_cast<long>(::getpid())) + ".xml"))
    {
    }
    ~ScratchFile() { std::filesystem::remove(mPath); }
    std::string Path() const { return mPath.string(); }

private:
    std::filesystem::path mPath;
};

// The fixture tree in the given form, with the hand-made objects.
inline RefPtr<ObjList> LoadTree(Form form)
{
    std::unique_ptr<ObjList> tree = LoadTreeFile(ZMString(FixturePath().c_str()));
    if (!tree) return RefPtr<ObjList>();
    if (form == Form::Xml) {
        const ScratchFile file("zmt-kv6240-tree");
        const ZMTDOMHelpers::DocumentPtr doc = WriteTreeXML(*tree);
        if (!ZMTDOMHelpers::SaveDocument(*doc, ZMString(file.Path().c_str()))) return RefPtr<ObjList>();
        tree = LoadTreeFile(ZMString(file.Path().c_str()));
        if (!tree) return RefPtr<ObjList>();
    }
    AddHandMadeObjects(*tree);
    return RefPtr<ObjList>(tree.release());
}

inline IRefPtr<TranslationTree> LoadTranslationTree(Form form)
{
    RefPtr<ObjList> tree = LoadTree(form);
    if (!tree) return IRefPtr<TranslationTree>();
    return IRefPtr<TranslationTree>(new TranslationTree(tree));
}

} // namespace treefixture
