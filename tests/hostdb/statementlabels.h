// Short labels of the network model's statements, so that a test states the statements it
// expects to run: "Device?" for a change test, "Device" for a load.
#pragma once

#include "nomstatements.h"

#include <string>
#include <vector>

inline std::vector<std::string> StatementLabels(const std::vector<std::string>& statements)
{
    static const std::pair<const char*, const char*> kLabels[] = {
        {NOMStatements::kDataServerTest, "DataServer?"}, {NOMStatements::kDataServerLoad, "DataServer"},
        {NOMStatements::kSiteTest, "Site?"},             {NOMStatements::kSiteLoad, "Site"},
        {NOMStatements::kChannelTest, "Channel?"},       {NOMStatements::kChannelLoad, "Channel"},
        {NOMStatements::kDeviceTest, "Device?"},         {NOMStatements::kDeviceLoad, "Device"},
        {NOMStatements::kSoftwareNodeTest, "SoftwareNode?"}, {NOMStatements::kSoftwareNodeLoad, "SoftwareNode"},
        {NOMStatements::kSecurityTest, "Security?"},     {NOMStatements::kSecurityLoad, "Security"}};
    std::vector<std::string> labels;
    for (const std::string& sql : statements) {
        std::string label = "other: " + sql;
        for (const auto& [text, name] : kLabels)
            if (sql == text) label = name;
        labels.push_back(label);
    }
    return labels;
}
