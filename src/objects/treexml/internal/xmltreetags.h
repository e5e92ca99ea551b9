// The names of the XML tree form: its namespaces and the qualified names of its elements and
// attributes, shared by the writer and the reader. The prefix "t" is part of the format: the
// reader selects elements by their literal qualified names.
#pragma once

namespace XMLTreeTags {

// The root announces the form: the element tree of version 0.4, or a whole tree text.
inline constexpr const char* kTreeNamespace04 = "x-schemas:x-zmtsystem:/schemas/teqobjs.0.4.xml";
inline constexpr const char* kTreeTextNamespace00 = "x-schemas:x-zmtsystem:/schemas/teqobjs.0.0.xml";
// Every other element and attribute is in this namespace.
inline constexpr const char* kTagNamespace = "x-schemas:x-zmtsystem:/schemas/tree-teqobjs.0.4.xml";

inline constexpr const char* kRoot = "XMLTEQTree";

inline constexpr const char* kTEQ = "t:TEQ";
inline constexpr const char* kSA = "t:SA";
inline constexpr const char* kH = "t:H";
inline constexpr const char* kP = "t:P";
inline constexpr const char* kN = "t:N";
inline constexpr const char* kCI = "t:CI";
inline constexpr const char* kL = "t:L";
inline constexpr const char* kCm = "t:Cm";
inline constexpr const char* kDs = "t:Ds";
inline constexpr const char* kD = "t:D";
inline constexpr const char* kIH = "t:IH";
inline constexpr const char* kCH = "t:CH";
inline constexpr const char* kNd = "t:Nd";
inline constexpr const char* kOH = "t:OH";
inline constexpr const char* kSH = "t:SH";
inline constexpr const char* kSC = "t:SC";
inline constexpr const char* kMC = "t:MC";
inline constexpr const char* kIC = "t:IC";
inline constexpr const char* kB = "t:B";
inline constexpr const char* kSR = "t:SR";
inline constexpr const char* kER = "t:ER";
inline constexpr const char* kLT = "t:LT";
inline constexpr const char* kC = "t:C";
inline constexpr const char* kSL = "t:SL";
inline constexpr const char* kSe = "t:Se";
inline constexpr const char* kM = "t:M";
inline constexpr const char* kLv = "t:Lv";
inline constexpr const char* kAS = "t:AS";
inline constexpr const char* kCS = "t:CS";
inline constexpr const char* kUC = "t:UC";
inline constexpr const char* kS = "t:S";
inline constexpr const char* kUP = "t:UP";
inline constexpr const char* kCp = "t:Cp";
inline constexpr const char* kIN = "t:IN";
inline constexpr const char* kNI = "t:NI";
inline constexpr const char* kV = "t:V";
inline constexpr const char* kVS = "t:VS";
inline constexpr const char* kT = "t:T";
inline constexpr const char* kCV = "t:CV";
inline constexpr const char* kPV = "t:PV";
inline constexpr const char* kPN = "t:PN";
inline constexpr const char* kPL = "t:PL";
inline constexpr const char* kAD = "t:AD";
inline constexpr const char* kDp = "t:Dp";
inline constexpr const char* kR = "t:R";
inline constexpr const char* kPs = "t:Ps";
inline constexpr const char* kAR = "t:AR";
inline constexpr const char* kBO = "t:BO";
inline constexpr const char* kLB = "t:LB";
inline constexpr const char* kUB = "t:UB";
inline constexpr const char* kEO = "t:EO";
inline constexpr const char* kE = "t:E";
inline constexpr const char* kEV = "t:EV";
inline constexpr const char* kOd = "t:Od";
inline constexpr const char* kAC = "t:AC";
inline constexpr const char* kBN = "t:BN";
inline constexpr const char* kBL = "t:BL";
inline constexpr const char* kOn = "t:On";
inline constexpr const char* kOf = "t:Of";

}  // namespace XMLTreeTags
