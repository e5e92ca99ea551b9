// The module log stream against the fake host's log writer: batching, flushes, construction
// failures, the last characters at destruction, and the writer following a new host table.
#include "fakehostcomponents.h"

#include "comstream.h"
#include "hostcomponents.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class COMStreamTest : public ::testing::Test {
protected:
    FakeHostComponents host;
};

TEST_F(COMStreamTest, AFullBatchIsSentOnlyWhenTheNextCharacterArrives)
{
    COMStream stream(kLogWriterProgId);
    stream << std::string(1024, 'a');
    EXPECT_TRUE(host.Batches().empty());
    stream << 'b';
    const auto batches = host.Batches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0], std::string(1024, 'a'));
    stream.flush();
    EXPECT_EQ(host.Batches().at(1), "b");
}

TEST_F(COMStreamTest, LongWritesAreCutIntoBatchesOfAtMost1024)
{
    COMStream stream(kLogWriterProgId);
    std::string text;
    for (int i = 0; i < 3000; ++i) text += static_cast<char>('a' + i % 26);
    stream << text;
    stream.flush();
    const auto batches = host.Batches();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].size(), 1024u);
    EXPECT_EQ(batches[1].size(), 1024u);
    EXPECT_EQ(host.AllLogText(), text);
}

TEST_F(COMStreamTest, FlushSendsWhatIsCollectedAndNothingWhenEmpty)
{
    COMStream stream(kLogWriterProgId);
    stream.flush();
    EXPECT_TRUE(host.Batches().empty());
    stream << "0123456789";
    stream.flush();
    stream.flush();
    const auto batches = host.Batches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0], "0123456789");
}

TEST_F(COMStreamTest, BytesPassUnchangedNulIncluded)
{
    COMStream stream(kLogWriterProgId);
    const std::string bytes("a\0\xC3\xA9\n", 5);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    stream.flush();
    EXPECT_EQ(host.AllLogText(), bytes);
}

TEST_F(COMStreamTest, CharactersStillCollectedAtDestructionAreSent)
{
    {
        COMStream stream(kLogWriterProgId);
        stream << "12345";
    }
    const auto batches = host.Batches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0], "12345");
}

TEST_F(COMStreamTest, UnknownProgIdFailsToFindTheClass)
{
    try {
        COMStream stream("No.Such.Writer");
        FAIL() << "constructed";
    } catch (const ZMXmsg& error) {
        EXPECT_EQ(error.Message(), "Could not find display console CLSID");
    }
}

TEST_F(COMStreamTest, AbsentWriterFailsToConnect)
{
    host.logWriter.present = false;
    host.Register();
    try {
        COMStream stream(kLogWriterProgId);
        FAIL() << "constructed";
    } catch (const ZMXmsg& error) {
        EXPECT_EQ(error.Message(), "Could not establish display console connection");
    }
}

TEST_F(COMStreamTest, FailedSendsLoseTheBatchAndTheStreamStaysUsable)
{
    COMStream stream(kLogWriterProgId);
    host.logWriter.status = -1;
    stream << "lost" << std::flush;
    host.logWriter.status = 0;
    stream << "kept" << std::flush;
    EXPECT_TRUE(stream.good());
    EXPECT_EQ(host.AllLogText(), "kept");
}

TEST_F(COMStreamTest, BatchesGoToTheWriterOfTheTableNowInstalled)
{
    COMStream stream(kLogWriterProgId);
    stream << "first" << std::flush;
    {
        FakeHostComponents other;
        stream << "second" << std::flush;
        EXPECT_EQ(other.AllLogText(), "second");
    }
    // The fake table's destructor installed the table of absent components: no writer.
    stream << "third" << std::flush;
    EXPECT_EQ(host.AllLogText(), "first");
    host.Register();
    stream << "fourth" << std::flush;
    EXPECT_EQ(host.AllLogText(), "firstfourth");
}

TEST_F(COMStreamTest, ConcurrentWritersLoseNoCharacter)
{
    COMStream stream(kLogWriterProgId);
    constexpr int kThreads = 4;
    constexpr int kLines = 500;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([&stream, t] {
            const std::string line = std::string(37, static_cast<char>('a' + t)) + "\n";
            for (int i = 0; i < kLines; ++i) stream.rdbuf()->sputn(line.data(), static_cast<std::streamsize>(line.size()));
        });
    for (std::thread& writer : writers) writer.join();
    stream.flush();
    size_t total = 0;
    for (const std::string& batch : host.Batches()) {
        EXPECT_LE(batch.size(), 1024u);
        total += batch.size();
    }
    EXPECT_EQ(total, static_cast<size_t>(kThreads * kLines * 38));
}

} // namespace
