// The rules of the XML tree form for the tree comparison (treecompare.h): what the XML writer
// and reader do not carry back. Apart from treecompare.h because it needs the XML library.
#pragma once

#include "domhelpers.h"
#include "treecompare.h"

#include <string>

namespace treecompare {

// What the XML tree form carries (written by WriteTreeXML, read by ReadXMLTEQTreeNode).
inline FormRules XmlFormRules()
{
    FormRules rules = DatFormRules();
    rules.structuredValuesDropped = true;
    rules.treeNameDropped = true;
    rules.absentBoundsReadEmpty = true;
    rules.boundsAsRealText = [](double v) { return ZMTDOMHelpers::RealToText(v).str(); };
    rules.unnamedMethodsReadAsZero = true;
    rules.managedClassZeroReadsAsOne = true;
    rules.emptyTextsReadAsNone = true;
    rules.optionOrderFollowsBucketCount = true;
    return rules;
}

}  // namespace treecompare
