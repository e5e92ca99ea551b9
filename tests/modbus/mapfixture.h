// The Modbus map fixture (tests/fixtures/maps) and the comparison of two maps field by field,
// for the map tests.
#pragma once

#include "dynamiclabel.h"
#include "enumerationinfo.h"
#include "modbusinfo.h"
#include "modbusmapfile.h"
#include "translationmap.h"

#include <gtest/gtest.h>

#include <string>

namespace maptest {

// Loads Modbus maps from fixture files or from XML held in a string, and compares two loaded maps
// down to their single fields. ExpectSameMap checks the settings and shared lists, then pairs the
// entries by handle and hands each pair to ExpectSameEntry, which uses ExpectSameList for the
// option lists. Differences are recorded as test failures and the comparison goes on where it can.
// A fatal assertion leaves just the helper or lambda it stands in, so callers test their own
// pointers again. The fixture directory comes from the ZMT_FIXTURES macro, which the build has to
// define.
inline std::string FixturePath(const char* name) { return std::string(ZMT_FIXTURES) + "/maps/" + name; }

inline IRefPtr<TranslationMap> ReadFixture(const char* name) { return ReadModbusMap(ZMString(FixturePath(name).c_str())); }

// Passes the text by pointer and length, under the fixed name "test.xml" since there is no file
// behind it.
inline IRefPtr<TranslationMap> ReadText(const std::string& xml)
{
    return ReadModbusMapFromMemory(xml.data(), xml.size(), "test.xml");
}

// The options of two lists, in order; both absent is equal.
inline void ExpectSameList(const EnumerationInfo* a, const EnumerationInfo* b)
{
    // Comparing the null states first makes a list that is missing on one side a failure; past the
    // next line both pointers can be dereferenced.
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (!a) return;
    EXPECT_EQ(a->Name(), b->Name());
    EXPECT_EQ(a->DefaultText(), b->DefaultText());
    // Order counts as well as content, so 2, 5 differs from 5, 2. The check is fatal because the
    // loop dereferences the text of each ordinal in both lists.
    ASSERT_EQ(a->Ordinals(), b->Ordinals());
    for (uint32_t ordinal : a->Ordinals()) EXPECT_EQ(*a->FindText(ordinal), *b->FindText(ordinal)) << ordinal;
}

inline void ExpectSameEntry(const TranslationInfo& a, const TranslationInfo& b)
{
    // Adds the handle to the failures reported below, including those from ExpectSameList, which
    // knows nothing of the entry it works for.
    SCOPED_TRACE(testing::Message() << "handle " << a.handle);
    EXPECT_EQ(a.handle, b.handle);
    EXPECT_EQ(a.modbusAddress, b.modbusAddress);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.requestType, b.requestType);
    EXPECT_EQ(a.format, b.format);
    EXPECT_EQ(a.mask, b.mask);
    EXPECT_EQ(a.matchPattern, b.matchPattern);
    EXPECT_EQ(a.scalingPresent, b.scalingPresent);
    EXPECT_EQ(a.rangePresent, b.rangePresent);
    EXPECT_EQ(a.scale, b.scale);
    EXPECT_EQ(a.scaleHandle, b.scaleHandle);
    EXPECT_EQ(a.multiplier, b.multiplier);
    EXPECT_EQ(a.multiplierHandle, b.multiplierHandle);
    EXPECT_EQ(a.offset, b.offset);
    EXPECT_EQ(a.offsetHandle, b.offsetHandle);
    EXPECT_EQ(a.modbusMin, b.modbusMin);
    EXPECT_EQ(a.modbusMinHandle, b.modbusMinHandle);
    EXPECT_EQ(a.modbusMax, b.modbusMax);
    EXPECT_EQ(a.modbusMaxHandle, b.modbusMaxHandle);
    EXPECT_EQ(a.teqMin, b.teqMin);
    EXPECT_EQ(a.teqMinHandle, b.teqMinHandle);
    EXPECT_EQ(a.teqMax, b.teqMax);
    EXPECT_EQ(a.teqMaxHandle, b.teqMaxHandle);
    EXPECT_EQ(a.setupRegister, b.setupRegister);
    EXPECT_EQ(a.configWrite, b.configWrite);
    EXPECT_EQ(a.defaultEnumValue, b.defaultEnumValue);
    ExpectSameList(a.enumeration.get(), b.enumeration.get());
    EXPECT_EQ(a.writeValue, b.writeValue);
    EXPECT_EQ(a.writeValueText, b.writeValueText);
    EXPECT_EQ(a.checkRegister, b.checkRegister);
    EXPECT_EQ(a.checkRegValue, b.checkRegValue);
    EXPECT_EQ(a.registerCount, b.registerCount);
    EXPECT_EQ(a.notAvailableCheck, b.notAvailableCheck);
    // With the check off, the stored value is left out of the comparison, so two entries may
    // differ in it and still pass.
    if (a.notAvailableCheck) {
        EXPECT_EQ(a.notAvailableValue, b.notAvailableValue);
    }
    EXPECT_EQ(a.readTimePresent, b.readTimePresent);
    EXPECT_EQ(a.readTime, b.readTime);
    EXPECT_EQ(a.readTimeHandle, b.readTimeHandle);
    EXPECT_EQ(a.configValueHandle, b.configValueHandle);
    ExpectSameList(a.configValueInfo.get(), b.configValueInfo.get());
    EXPECT_EQ(a.configLabelHandle, b.configLabelHandle);
    ExpectSameList(a.configLabelInfo.get(), b.configLabelInfo.get());
    // A list present on one side only has already been reported, but that assertion returned just
    // from ExpectSameList, so both pointers are tested again before use.
    if (a.configLabelInfo && b.configLabelInfo) {
        EXPECT_EQ(a.configLabelInfo->TEQHandle(), b.configLabelInfo->TEQHandle());
    }
    EXPECT_EQ(a.cacheSpec, b.cacheSpec);
    // Both entries must carry a dynamic label object, because it is dereferenced here.
    const XLTEQ::DynamicLabel& la = *a.dynamicLabel;
    const XLTEQ::DynamicLabel& lb = *b.dynamicLabel;
    EXPECT_EQ(la.DeviceLabelHandle(), lb.DeviceLabelHandle());
    EXPECT_EQ(la.OrdinalHandle(), lb.OrdinalHandle());
    EXPECT_EQ(la.Trigger(), lb.Trigger());
    EXPECT_EQ(la.TriggerReplace(), lb.TriggerReplace());
    EXPECT_EQ(la.Replacement(), lb.Replacement());
    EXPECT_EQ(la.ActiveFormat().text, lb.ActiveFormat().text);
    EXPECT_EQ(la.InactiveFormat().text, lb.InactiveFormat().text);
    ExpectSameList(la.Enumeration().get(), lb.Enumeration().get());
}

// Settings, lists, entries, modules, blocks and exclusions.
inline void ExpectSameMap(TranslationMap& a, TranslationMap& b)
{
    EXPECT_EQ(a.lowSpeedUpdateRate, b.lowSpeedUpdateRate);
    EXPECT_EQ(a.highSpeedUpdateRate, b.highSpeedUpdateRate);
    EXPECT_EQ(a.tracing, b.tracing);
    EXPECT_EQ(a.autoCacheControlHandles, b.autoCacheControlHandles);
    EXPECT_EQ(a.dateTimeValidation, b.dateTimeValidation);
    EXPECT_EQ(a.timeSyncInterval, b.timeSyncInterval);
    EXPECT_EQ(a.deviceType, b.deviceType);
    EXPECT_EQ(a.globalNotAvailableDefined, b.globalNotAvailableDefined);
    EXPECT_EQ(a.globalNotAvailableValue, b.globalNotAvailableValue);
    EXPECT_EQ(a.timeSyncWithDST, b.timeSyncWithDST);
    EXPECT_EQ(a.Config().maxRequestRegisters, b.Config().maxRequestRegisters);
    EXPECT_EQ(a.Config().multiplePresetSupported, b.Config().multiplePresetSupported);
    EXPECT_EQ(a.Config().scatteredReadSupported, b.Config().scatteredReadSupported);
    EXPECT_EQ(a.Config().diagnosticFlags, b.Config().diagnosticFlags);
    EXPECT_EQ(a.Config().datasetAddressBlocks, b.Config().datasetAddressBlocks);
    EXPECT_EQ(a.Config().invalidAddressRanges, b.Config().invalidAddressRanges);
    EXPECT_EQ(a.CalcModuleHandles(), b.CalcModuleHandles());
    EXPECT_EQ(a.ExclusionList(), b.ExclusionList());
    // Equal sizes make a one-way loop enough: if each named list of a is found in b, b has none
    // left over.
    ASSERT_EQ(a.SharedEnumerations().Size(), b.SharedEnumerations().Size());
    for (const auto& [name, list] : a.SharedEnumerations()) ExpectSameList(list.get(), b.FindSharedEnumeration(name).get());
    ASSERT_EQ(a.SharedConfigLabels().Size(), b.SharedConfigLabels().Size());
    for (const auto& [name, list] : a.SharedConfigLabels()) {
        ExpectSameList(list.get(), b.FindSharedConfigLabel(name).get());
        // The list comparison above accepts the null of a missing name, but the handle comparison
        // below dereferences it, so a missing label list has to end the helper here.
        ASSERT_TRUE(b.FindSharedConfigLabel(name));
        EXPECT_EQ(list->TEQHandle(), b.FindSharedConfigLabel(name)->TEQHandle());
    }
    // The same counting argument serves the entries, as long as a handle occurs once in a map.
    ASSERT_EQ(a.GetCount(), b.GetCount());
    a.ForEachEntry([&](const TranslationInfo& entry) {
        TranslationInfo* other = nullptr;
        // Pairing by handle and not by position lets maps that store their entries in another
        // order compare equal. The assertion leaves the lambda alone: a missing handle skips this
        // entry and the walk carries on.
        ASSERT_TRUE(b.Find(entry.handle, other)) << entry.handle;
        ExpectSameEntry(entry, *other);
    });
}

} // namespace maptest
