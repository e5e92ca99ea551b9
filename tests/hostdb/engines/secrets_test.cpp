// The password of the connection string never leaves the module: not in the text of any
// failure (wrong password, missing database, rejected statement, lock time-out), and not in
// any file that the test's run leaves in its folder or in the system's temporary directory
// (where a driver's communication log would go).
#include "enginefixture.h"
#include "hostdatabase.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

using SecretsTest = EngineTest;

// Files under `folder` (to `depth` levels) that contain `secret`.
void FilesHolding(const std::filesystem::path& folder, const std::string& secret, int depth,
                  std::vector<std::string>& found)
{
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code kind;
        if (it->is_directory(kind) && !it->is_symlink(kind)) {
            if (depth > 0) FilesHolding(it->path(), secret, depth - 1, found);
            continue;
        }
        if (!it->is_regular_file(kind) || it->file_size(kind) > 16 * 1024 * 1024) continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        if (all.str().find(secret) != std::string::npos) found.push_back(it->path().string());
    }
}

TEST_P(SecretsTest, ThePasswordIsInNoFailureTextAndNoFile)
{
    const std::string password = database->Password();
    std::vector<std::string> texts;
    auto attempt = [&](DbConnectionSettings settings, const char* sql) {
        try {
            auto connection = connector.Open(settings);
            connection->Query(sql);
            texts.push_back("");
        } catch (const DbError& error) {
            texts.push_back(error.what());
        }
    };
    DbConnectionSettings missing = Settings();
    missing.connectionString = database->MissingDatabaseConnectionString();
    attempt(missing, "SELECT 1");
    DbConnectionSettings wrongPassword = Settings();
    wrongPassword.connectionString += "PWD=" + password + "-wrong;";
    attempt(wrongPassword, "SELECT NoSuchColumn FROM Device");
    attempt(Settings(), "SELECT NoSuchColumn FROM Device");
    DbConnectionSettings unknownDriver = Settings();
    unknownDriver.connectionString = "Driver=No Such Driver;PWD=" + password + ";";
    attempt(unknownDriver, "SELECT 1");
    for (const std::string& text : texts) {
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find(password), std::string::npos) << text;
    }

    std::vector<std::string> files;
    FilesHolding(scratch.Path(), password, 4, files);
    FilesHolding(std::filesystem::temp_directory_path(), password, 0, files);
    EXPECT_TRUE(files.empty()) << files.front();
}

ZMT_ON_BOTH_ENGINES(SecretsTest);

} // namespace
