// The quick well-formedness check against the loader's verdict: what the quick check passes must
// be well-formed, and a document it leaves to the full check loads or fails as that check says.
// The quick check scans runs of bytes several at a time, so markup is placed at every offset of
// such a step, and documents are cut off at every byte.
#include "domhelpersinternal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace H = ZMTDOMHelpers;

namespace {

struct Case {
    std::string text;
    bool wellFormed;
    bool quick;  // passed by the quick check itself
};

bool Loads(const std::string& text) { return H::LoadDocumentFromMemory(text.data(), text.size()) != nullptr; }

void ExpectVerdicts(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        EXPECT_EQ(H::QuickWellFormed(c.text.data(), c.text.size()), c.quick) << c.text;
        EXPECT_EQ(Loads(c.text), c.wellFormed) << c.text;
    }
}

// Markup and references at each offset of a run of text or of an attribute value.
TEST(DomQuickCheck, MarkupAtEveryOffsetOfARunIsJudgedLikeTheFullCheck)
{
    std::vector<Case> cases;
    for (size_t pad = 0; pad < 9; ++pad) {
        const std::string run(pad, 'x');
        cases.push_back({"<a>" + run + "<b/>" + run + "</a>", true, true});
        cases.push_back({"<a>" + run + "&amp;</a>", true, false});
        cases.push_back({"<a>" + run + "&</a>", false, false});
        cases.push_back({"<a>" + run + "]]></a>", false, false});
        cases.push_back({"<a>" + run + "]]</a>", true, true});
        cases.push_back({"<a>" + run + "<</a>", false, false});
        cases.push_back({"<a>" + run + "\x01</a>", false, false});
        cases.push_back({"<a>" + run + "\t\n\r </a>", true, true});
        cases.push_back({"<a b='" + run + "\"'/>", true, true});
        cases.push_back({"<a b=\"" + run + "'\"/>", true, true});
        cases.push_back({"<a b='" + run + "<'/>", false, false});
        cases.push_back({"<a b='" + run + "&amp;'/>", true, false});
        cases.push_back({"<a b='" + run + "&'/>", false, false});
        cases.push_back({"<a b='" + run + "'c='1'/>", false, false});
        cases.push_back({"<a b='" + run + "' c='1' b='2'/>", false, false});
        cases.push_back({"<a" + run + "></a" + run + ">", true, true});
        cases.push_back({"<a" + run + "></a" + run + "b>", false, false});
        cases.push_back({"<a" + run + "b></a" + run + ">", false, false});
        cases.push_back({"<a" + run + "></a" + run + ":b>", false, false});
        cases.push_back({"<a" + run + "></a" + run + " \t>", true, true});
    }
    ExpectVerdicts(cases);
}

// A document cut off after any byte is no document; the whole one ends at its last tag.
TEST(DomQuickCheck, ADocumentEndingInsideOrRightAfterATagIsJudgedLikeTheFullCheck)
{
    const std::string whole =
        "<?xml version='1.0'?><r xmlns:t='urn:x'><t:e t:a=\"1\" b='x\"y'>text</t:e><f/></r>";
    std::vector<Case> cases{{whole, true, true}, {whole + "\n", true, true}, {"<a/>", true, true}};
    for (size_t size = 1; size < whole.size(); ++size) cases.push_back({whole.substr(0, size), false, false});
    ExpectVerdicts(cases);
}

// The namespace rules the quick check applies to a tag's attributes, beside its name checks.
TEST(DomQuickCheck, AttributeNamesAndNamespacesAreJudgedLikeTheFullCheck)
{
    ExpectVerdicts({
        {"<a xmlns:p='urn:x' p:b='1' b='1'/>", true, true},
        {"<a xmlns:p='urn:x' xmlns:q='urn:y' p:b='1' q:b='1'/>", true, true},
        {"<a xmlns:p='urn:x' xmlns:q='urn:x' p:b='1' q:b='1'/>", false, false},
        {"<a p:b='1' xmlns:p='urn:x'/>", true, true},
        {"<p:a xmlns:p='urn:x'/>", true, true},
        {"<a><p:b xmlns:p='urn:x'/><p:c/></a>", false, false},
        {"<a xmlns='urn:x' xmlns:p='urn:y'><p:b p:c='1'/></a>", true, true},
        {"<a ab='1' ba='1' aab='1' abb='1' bab='1' aba='1'/>", true, true},
        {"<a ab='1' ba='1' aab='1' abb='1' bab='1' ab='1'/>", false, false},
        {"<a xml:lang='en'/>", true, false},
    });
}

// The check reads a document up to its last '>' and takes what follows as blanks only; names and
// blanks are scanned up to that '>' without a bound of their own.
TEST(DomQuickCheck, WhatFollowsTheLastTagIsJudgedLikeTheFullCheck)
{
    ExpectVerdicts({
        {"<a/> \t\r\n", true, true},
        {"<a/>x", false, false},
        {"<a/> x ", false, false},
        {"<a/><b/>", false, false},
        {"<a>", false, false},
        {"<a", false, false},
        {"<a b", false, false},
        {"<a b='1'", false, false},
        {"<a b='>'", false, false},
        {"<a b='>'/", false, false},
        {"<a:", false, false},
        {"<a:>", false, false},
        {" <a/>", true, true},
        {"<a>x>", false, false},
        {"<a></a", false, false},
        {"<a></a>>", false, false},
    });
}

// An end tag's name is compared several bytes at once, also when fewer of them remain.
TEST(DomQuickCheck, EndTagNamesOfAnyLengthAreJudgedLikeTheFullCheck)
{
    std::vector<Case> cases;
    for (size_t length = 1; length <= 12; ++length) {
        std::string name(length, 'n');
        name[0] = 'e';
        cases.push_back({"<" + name + "></" + name + ">", true, true});
        cases.push_back({"<r><" + name + "></" + name + "></r>", true, true});
        for (size_t at = 0; at < length; ++at) {
            std::string other = name;
            other[at] = 'm';
            cases.push_back({"<" + name + "></" + other + ">", false, false});
            cases.push_back({"<r><" + name + "></" + other + "></r>", false, false});
        }
        cases.push_back({"<" + name + "></" + name.substr(0, length - 1) + ">", false, false});
        cases.push_back({"<" + name + "></" + name + "n>", false, false});
    }
    ExpectVerdicts(cases);
}

// Tags in and out of their usual form (one blank before each attribute, '=' right after its
// name, "/>" or '>' at once), and prefixes whose bindings end with their element.
TEST(DomQuickCheck, TagsOfEveryLayoutAndScopedPrefixesAreJudgedLikeTheFullCheck)
{
    ExpectVerdicts({
        {"<a b='1' c=\"2\"/>", true, true},
        {"<a b='1' />", true, true},
        {"<a\tb='1'\n\tc='2'\r\n/>", true, true},
        {"<a b = '1'  c\t=\t\"2\" ></a>", true, true},
        {"<a b='1'c='2'/>", false, false},
        {"<a b='1' / >", false, false},
        {"<a/ >", false, false},
        {"<a b/>", false, false},
        {"<a b=1/>", false, false},
        {"<a b='1' b ='2'/>", false, false},
        {"<a ab='1' cb='2'/>", true, true},
        {"<a ab='1' cb='2' ab='3'/>", false, false},
        {"<a:b:c/>", false, false},
        {"<a x:b:c='1'/>", false, false},
        {"<r xmlns:p='urn:a'><p:e/><x xmlns:p='urn:b'><p:e p:a='1'/></x><p:e/></r>", true, true},
        {"<r><x xmlns:p='urn:a'><p:e/></x><p:e/></r>", false, false},
        {"<r><x xmlns:p='urn:a' p:a='1'/><y p:a='1'/></r>", false, false},
        {"<r xmlns:p='urn:a' xmlns:q='urn:a'><e p:a='1'/><e p:a='1' q:b='1'/></r>", true, true},
        {"<r xmlns:p='urn:a' xmlns:q='urn:a'><e p:a='1' q:a='1'/></r>", false, false},
    });
}

}  // namespace
