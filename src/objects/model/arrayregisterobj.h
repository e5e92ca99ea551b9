// The array register family: ArrayRegisterObj (depth and rollover), LogRegisterObj (adds the
// log position) and EventLogRegisterObj (adds the alarm rollover).
#pragma once

#include "registerobj.h"

class ArrayRegisterObj : public RegisterObj {
public:
    // The RegisterObj fields, then depth and rollover of the record.
    explicit ArrayRegisterObj(TEQObjFields&& fields);
    ~ArrayRegisterObj() override;

    std::unique_ptr<TEQObj> Clone() const override;
    const char* ClassName() const override;
    void Accept(TEQObjVisitor& visitor) const override;

    uint32_t Depth() const { return mDepth; }
    uint32_t Rollover() const { return mRollover; }

protected:
    ArrayRegisterObj(const ArrayRegisterObj& other) = default;

private:
    uint32_t mDepth;
    uint32_t mRollover;
};

class LogRegisterObj : public ArrayRegisterObj {
public:
    // The ArrayRegisterObj fields, then the position of the record.
    explicit LogRegisterObj(TEQObjFields&& fields);
    ~LogRegisterObj() override;

    std::unique_ptr<TEQObj> Clone() const override;
    const char* ClassName() const override;
    void Accept(TEQObjVisitor& visitor) const override;

    uint32_t Position() const { return mPosition; }

protected:
    LogRegisterObj(const LogRegisterObj& other) = default;

private:
    uint32_t mPosition;
};

class EventLogRegisterObj : public LogRegisterObj {
public:
    // The LogRegisterObj fields, then the alarm rollover of the record.
    explicit EventLogRegisterObj(TEQObjFields&& fields);
    ~EventLogRegisterObj() override;

    std::unique_ptr<TEQObj> Clone() const override;
    const char* ClassName() const override;
    void Accept(TEQObjVisitor& visitor) const override;

    uint32_t AlarmRollover() const { return mAlarmRollover; }

protected:
    EventLogRegisterObj(const EventLogRegisterObj& other) = default;

private:
    uint32_t mAlarmRollover;
};
