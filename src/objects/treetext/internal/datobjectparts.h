// The parts of an object's block in the tree text, one per class. Each part writes the part of
// its base class first, then raises the nesting level by one around the class's own fields.
// WriteDatObject chooses the part of the object's most-derived class.
#pragma once

#include <cstdint>
#include <iosfwd>

class AddressRegisterObj;
class ArrayRegisterObj;
class BoolObj;
class BoundedObj;
class CalendarObj;
class EnumObj;
class EventLogRegisterObj;
class LogRegisterObj;
class ManagerObj;
class ModuleObj;
class RegisterObj;
class TEQObj;
class Uint32Bag;

// One object's block being written: level is the nesting level, written the handles already
// written in this pass, savedAs the line that names the most-derived class.
struct DatObjectContext {
    std::ostream& out;
    uint16_t& level;
    Uint32Bag& written;
    const char* savedAs;
};

void WriteTEQObjDat(const TEQObj& object, DatObjectContext& context);
void WriteModuleDat(const ModuleObj& module, DatObjectContext& context);
void WriteManagerDat(const ManagerObj& manager, DatObjectContext& context);
void WriteRegisterDat(const RegisterObj& reg, DatObjectContext& context);
void WriteCalendarDat(const CalendarObj& reg, DatObjectContext& context);
void WriteArrayRegisterDat(const ArrayRegisterObj& reg, DatObjectContext& context);
void WriteLogRegisterDat(const LogRegisterObj& reg, DatObjectContext& context);
void WriteEventLogRegisterDat(const EventLogRegisterObj& reg, DatObjectContext& context);
void WriteBoundedDat(const BoundedObj& reg, DatObjectContext& context);
void WriteEnumDat(const EnumObj& reg, DatObjectContext& context);
void WriteAddressRegisterDat(const AddressRegisterObj& reg, DatObjectContext& context);
void WriteBoolDat(const BoolObj& reg, DatObjectContext& context);
