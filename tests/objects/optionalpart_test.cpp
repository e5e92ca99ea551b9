// OptionalPart: an optional text or list held in place must behave as the owning pointer it
// stands for: absent for null, the value taken over from a pointer, absent after a move, deep
// copies, and an empty text that is present.
#include "boolobj.h"
#include "moduleobj.h"
#include "optionalpart.h"
#include "zmstring.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

TEST(OptionalPart, TakesOverAPointerAndIsAbsentAfterAMoveLikeTheOwningPointer)
{
    OptionalText none = std::unique_ptr<ZMString>();
    EXPECT_FALSE(none);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(none.get(), nullptr);

    OptionalText empty = NewText("");
    ASSERT_TRUE(empty) << "an empty text is a text";
    EXPECT_TRUE(empty->isNull());

    OptionalText text = NewText("On");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, "On");
    OptionalText moved = std::move(text);
    EXPECT_EQ(text, nullptr) << "moved from, as a moved-from pointer is null";
    EXPECT_EQ(*moved, "On");

    OptionalText copy = moved;
    copy->Append("!");
    EXPECT_EQ(*moved, "On") << "a copy is deep";
    EXPECT_EQ(*copy, "On!");

    std::unique_ptr<ZMString> owned = std::move(copy);
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(*owned, "On!");
    EXPECT_EQ(copy, nullptr);

    moved.Assign(nullptr);
    EXPECT_EQ(moved, nullptr);
    const ZMString off("Off");
    moved.Assign(&off);
    EXPECT_EQ(*moved, "Off");
    moved = nullptr;
    EXPECT_EQ(moved, nullptr);
    moved = std::unique_ptr<ZMString>();
    EXPECT_EQ(moved, nullptr);
}

// Objects keep their parts in place: accessors give the stored part or null, setters replace it.
TEST(OptionalPart, ObjectsGiveTheirPartsInPlaceAndSettersReplaceThem)
{
    ModuleObj module(TEQObjFields{.handle = 1,
                                  .classId = 511,
                                  .name = "m",
                                  .updatePeriod = NewText(""),
                                  .outputs = std::make_unique<ModuleObj::HandleList>(ModuleObj::HandleList{3, 4})});
    ASSERT_NE(module.UpdatePeriod(), nullptr);
    EXPECT_TRUE(module.UpdatePeriod()->isNull());
    ASSERT_NE(module.Outputs(), nullptr);
    EXPECT_EQ(*module.Outputs(), (ModuleObj::HandleList{3, 4}));
    EXPECT_EQ(module.Setups(), nullptr);
    module.SetOutputs(nullptr);
    EXPECT_EQ(module.Outputs(), nullptr);
    module.SetSetups(std::make_unique<ModuleObj::HandleList>(ModuleObj::HandleList{7}));
    ASSERT_NE(module.Setups(), nullptr);
    EXPECT_EQ(*module.Setups(), ModuleObj::HandleList{7});

    BoolObj boolean(TEQObjFields{.handle = 2, .classId = 21, .name = "b", .onLabel = NewText("Up")});
    const std::unique_ptr<TEQObj> clone = boolean.Clone();
    const auto& copy = static_cast<const BoolObj&>(*clone);
    boolean.SetOnLabel(nullptr);
    const ZMString closed("Closed");
    boolean.SetOffName(&closed);
    EXPECT_EQ(boolean.OnLabel(), nullptr);
    ASSERT_NE(boolean.OffName(), nullptr);
    EXPECT_EQ(*boolean.OffName(), "Closed");
    ASSERT_NE(copy.OnLabel(), nullptr) << "the clone keeps its own copy";
    EXPECT_EQ(*copy.OnLabel(), "Up");
    EXPECT_EQ(copy.OffName(), nullptr);
}

}  // namespace
