// The parts of an object's "t:TEQ" element in the XML tree form, one per class: the class's
// attributes and child elements, each part after those of its base class. SaveTEQObjXML
// chooses the part of the object's most-derived class.
#pragma once

#include "domhelpers.h"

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

// The object's element being filled, and the handles already written in this pass.
struct XMLObjectContext {
    ZMTDOMHelpers::Document& doc;
    pugi::xml_node element;
    Uint32Bag& written;
};

void SaveTEQObjXMLContent(const TEQObj& object, XMLObjectContext& context);
void SaveModuleXMLContent(const ModuleObj& module, XMLObjectContext& context);
void SaveManagerXMLContent(const ManagerObj& manager, XMLObjectContext& context);
void SaveRegisterXMLContent(const RegisterObj& reg, XMLObjectContext& context);
void SaveCalendarXMLContent(const CalendarObj& reg, XMLObjectContext& context);
void SaveArrayRegisterXMLContent(const ArrayRegisterObj& reg, XMLObjectContext& context);
void SaveLogRegisterXMLContent(const LogRegisterObj& reg, XMLObjectContext& context);
void SaveEventLogRegisterXMLContent(const EventLogRegisterObj& reg, XMLObjectContext& context);
void SaveBoundedXMLContent(const BoundedObj& reg, XMLObjectContext& context);
void SaveEnumXMLContent(const EnumObj& reg, XMLObjectContext& context);
void SaveAddressRegisterXMLContent(const AddressRegisterObj& reg, XMLObjectContext& context);
void SaveBoolXMLContent(const BoolObj& reg, XMLObjectContext& context);
