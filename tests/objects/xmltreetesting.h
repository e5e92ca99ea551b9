// Helpers of the XML tree tests: a fixture that keeps the host's stylesheet out of the way,
// building objects with few arguments, and reading a written document back.
#pragma once

#include "addressregisterobj.h"
#include "arrayregisterobj.h"
#include "boolobj.h"
#include "boundedobj.h"
#include "calendarobj.h"
#include "domhelpers.h"
#include "enumobj.h"
#include "managerobj.h"
#include "objlist.h"
#include "xmltree.h"
#include "../foundation/scratchdir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace xmltesting {

// Where the XML form has a name for an id, the writer uses the name and the reader takes it back:
// 23 is Numeric_Register, 21 Boolean_Register and 511 Minimum_Module. Tests that expect a name
// depend on these values.
constexpr uint32_t kNumericRegister = 23;
constexpr uint32_t kBooleanRegister = 21;
constexpr uint32_t kStringRegister = 47;
constexpr uint32_t kMinimumModule = 511;
constexpr uint32_t kManagerModule = 2000;

// Without a stylesheet directory the writer's documents are the DOM's own.
class XmlTreeTest : public ::testing::Test {
protected:
    // Setting a source returns the one in place before, which is kept for TearDown. A derived
    // fixture with its own SetUp has to call this one.
    void SetUp() override { mSaved = ZMTDOMHelpers::SetStylesheetDirectorySource(nullptr); }
    // Runs after a failed assertion too, and also replaces any source that the test itself has
    // set, so nothing leaks into the next test.
    void TearDown() override { ZMTDOMHelpers::SetStylesheetDirectorySource(std::move(mSaved)); }

private:
    ZMTDOMHelpers::StylesheetDirectorySource mSaved;
};

// An empty vector gives an empty list, which the writer writes as an empty element; pass null for
// a list that is to be absent.
inline std::unique_ptr<ModuleObj::HandleList> Handles(std::vector<uint32_t> handles)
{
    return std::make_unique<ModuleObj::HandleList>(std::move(handles));
}

// The parent handle 1 is only a number here, and the tests need no object 1 in the tree.
inline std::unique_ptr<ModuleObj> Module(uint32_t handle, std::unique_ptr<ModuleObj::HandleList> outputs,
                                         std::unique_ptr<ModuleObj::HandleList> setups = nullptr)
{
    // Designated initializers must keep the order in which TEQObjFields declares its fields;
    // fields left out keep their defaults.
    return std::make_unique<ModuleObj>(TEQObjFields{.handle = handle,
                                                    .classId = kMinimumModule,
                                                    .parentHandle = 1,
                                                    .name = "mod",
                                                    .state = 1,
                                                    .outputs = std::move(outputs),
                                                    .setups = std::move(setups)});
}

// The capacity of 0xFFFFFFFF is written as -1 and read back from it.
inline std::unique_ptr<ManagerObj> Manager(uint32_t handle, std::unique_ptr<ModuleObj::HandleList> outputs)
{
    return std::make_unique<ManagerObj>(TEQObjFields{.handle = handle,
                                                     .classId = kManagerModule,
                                                     .parentHandle = 1,
                                                     .name = "mgr",
                                                     .state = 1,
                                                     .outputs = std::move(outputs),
                                                     .managedClass = kMinimumModule,
                                                     .capacity = 0xFFFFFFFFu,
                                                     .collectiveState = 1});
}

// A null value gives a register without value text, and the default time 0 makes the writer leave
// out t:T.
inline std::unique_ptr<RegisterObj> Register(uint32_t handle, uint32_t classId, const ZMString& name,
                                             const char* value, uint32_t time = 0)
{
    return std::make_unique<RegisterObj>(TEQObjFields{.handle = handle,
                                                      .classId = classId,
                                                      .parentHandle = 1,
                                                      .name = name,
                                                      .time = time,
                                                      .valueText = value ? NewText(value) : nullptr});
}

// Class 1 is written as TEQ. Having no lists, the object nests nothing.
inline std::unique_ptr<TEQObj> Plain(uint32_t handle)
{
    return std::make_unique<TEQObj>(TEQObjFields{.handle = handle, .classId = 1, .name = "obj"});
}

// The tree's document as saved text and loaded again, as a file would be.
inline ZMTDOMHelpers::DocumentPtr SavedAndLoaded(const ObjList& tree)
{
    // The result is null if the saved text does not load, so tests check it before use.
    const ZMTDOMHelpers::DocumentPtr doc = WriteTreeXML(tree);
    const std::string text = ZMTDOMHelpers::SaveToString(*doc);
    return ZMTDOMHelpers::LoadDocumentFromMemory(text.data(), text.size());
}

// The qualified names of the element's child elements, in order.
inline std::vector<std::string> ChildNames(pugi::xml_node element)
{
    std::vector<std::string> names;
    for (pugi::xml_node child : element.children()) {
        // Text and comment nodes are skipped. pugixml keeps prefixes as part of the name, so the
        // results read like t:OH.
        if (child.type() == pugi::node_element) names.push_back(child.name());
    }
    return names;
}

// Namespace declarations are plain attributes to pugixml and are listed with the others.
inline std::vector<std::string> AttributeNames(pugi::xml_node element)
{
    std::vector<std::string> names;
    for (pugi::xml_attribute a : element.attributes()) names.push_back(a.name());
    return names;
}

// The tree read from a document text.
inline std::unique_ptr<ObjList> ReadText(const std::string& text)
{
    const ZMTDOMHelpers::DocumentPtr doc = ZMTDOMHelpers::LoadDocumentFromMemory(text.data(), text.size());
    // Without this check, broken XML in a test would look like the null that the reader gives for
    // an unknown root.
    if (!doc) throw std::runtime_error("not XML: " + text);
    return ReadXMLTEQTreeNode(doc->Dom().document_element());
}

// A 0.4 document around the given object elements.
inline std::string Tree04(const std::string& objects)
{
    // The objects are inserted unescaped, so they must be well-formed and use the prefix t. The
    // version in the default namespace makes the reader take the element form.
    return "<XMLTEQTree xmlns=\"x-schemas:x-zmtsystem:/schemas/teqobjs.0.4.xml\" "
           "xmlns:t=\"x-schemas:x-zmtsystem:/schemas/tree-teqobjs.0.4.xml\">" +
           objects + "</XMLTEQTree>";
}

}  // namespace xmltesting
