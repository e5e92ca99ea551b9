// A scripted host database: answers each SQL text from a table, records every statement run,
// and fails an open or a statement on request. Safe from any thread. An open may be held until
// the test releases it, so that a test can keep a refresh inside its database work.
#pragma once

#include "dbconnection.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class ScriptedDatabase : public DbConnector {
public:
    void Answer(const std::string& sql, RecordsetPtr rows)
    {
        std::lock_guard<std::mutex> hold(mLock);
        mAnswers[sql] = std::move(rows);
    }
    // Every later run of that statement fails with the text (empty text: works again).
    void FailStatement(const std::string& sql, const std::string& text)
    {
        std::lock_guard<std::mutex> hold(mLock);
        if (text.empty()) mFailures.erase(sql);
        else mFailures[sql] = text;
    }
    // Every later open fails with the text (empty text: opens work again).
    void FailOpen(const std::string& text)
    {
        std::lock_guard<std::mutex> hold(mLock);
        mOpenFailure = text;
    }
    // Opens wait until ReleaseOpens.
    void HoldOpens()
    {
        std::lock_guard<std::mutex> hold(mLock);
        mHoldOpens = true;
    }
    void ReleaseOpens()
    {
        {
            std::lock_guard<std::mutex> hold(mLock);
            mHoldOpens = false;
        }
        mChanged.notify_all();
    }
    // Waits (without a time limit) until that many opens have begun.
    void WaitForOpens(int count)
    {
        std::unique_lock<std::mutex> hold(mLock);
        mChanged.wait(hold, [&] { return mOpens >= count; });
    }

    int Opens() const
    {
        std::lock_guard<std::mutex> hold(mLock);
        return mOpens;
    }
    std::vector<std::string> TakeStatements()
    {
        std::lock_guard<std::mutex> hold(mLock);
        return std::exchange(mStatements, {});
    }
    DbConnectionSettings LastSettings() const
    {
        std::lock_guard<std::mutex> hold(mLock);
        return mLastSettings;
    }

    std::unique_ptr<DbConnection> Open(const DbConnectionSettings& settings) override
    {
        std::unique_lock<std::mutex> hold(mLock);
        ++mOpens;
        mLastSettings = settings;
        mChanged.notify_all();
        mChanged.wait(hold, [&] { return !mHoldOpens; });
        if (!mOpenFailure.empty()) throw DbError(ZMString(mOpenFailure));
        return std::make_unique<Connection>(*this);
    }

private:
    class Connection : public DbConnection {
    public:
        explicit Connection(ScriptedDatabase& database) : mDatabase(database) {}
        RecordsetPtr Query(std::string_view sql, std::span<const DbValue>) override { return mDatabase.Run(sql); }

    private:
        ScriptedDatabase& mDatabase;
    };

    RecordsetPtr Run(std::string_view sql)
    {
        std::lock_guard<std::mutex> hold(mLock);
        const std::string text(sql);
        mStatements.push_back(text);
        if (const auto failure = mFailures.find(text); failure != mFailures.end())
            throw DbError(ZMString(failure->second));
        const auto answer = mAnswers.find(text);
        if (answer == mAnswers.end()) throw DbError(ZMString("No scripted answer for ") + ZMString(text));
        return answer->second;
    }

    mutable std::mutex mLock;
    std::condition_variable mChanged;
    std::map<std::string, RecordsetPtr> mAnswers;
    std::map<std::string, std::string> mFailures;
    std::vector<std::string> mStatements;
    std::string mOpenFailure;
    bool mHoldOpens = false;
    int mOpens = 0;
    DbConnectionSettings mLastSettings;
};
