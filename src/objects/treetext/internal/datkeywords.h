// The tokens of the tree text: their numbers (the parser's terminal symbols) and the keyword
// dictionary that classifies words.
#pragma once

#include "zmstring.h"

#include <cstdint>
#include <string_view>

enum DatToken : int32_t {
    kTokAbort = -2,  // the scanner has reported an error: the parse ends
    kTokEndMarker = -1,
    kTokEnd = 0,
    kTokSecurityLevels = 257,
    kTokMethod = 258,
    kTokRBrace = 259,
    kTokLBrace = 260,
    kTokEquals = 261,
    kTokComma = 262,
    kTokRevision = 263,
    kTokInputClasses = 264,
    kTokInputNames = 265,
    kTokDescriptors = 266,
    kTokManagedClass = 267,
    kTokString = 268,
    kTokInteger = 269,
    kTokReal = 270,
    kTokNode = 271,
    kTokEnumOptions = 272,
    kTokBoundsOptions = 273,
    kTokBoolOptions = 274,
    kTokInputs = 275,
    kTokOutputs = 276,
    kTokSetups = 277,
    kTokClassId = 279,
    kTokParent = 280,
    kTokName = 281,
    kTokValue = 282,
    kTokLabel = 283,
    kTokComment = 284,
    kTokSetupCount = 285,
    kTokUpdateCount = 286,
    kTokStartRange = 287,
    kTokEndRange = 288,
    kTokInputType = 289,
    kTokPreProgrammed = 290,
    kTokLocalOnly = 291,
    kTokLocalExtended = 292,
    kTokExtendedOnly = 293,
    kTokUpdatePeriod = 294,
    kTokCalendarValue = 295,
    kTokProfileValue = 296,
    kTokProfileNames = 297,
    kTokProfileLabels = 298,
    kTokBoolNames = 299,
    kTokTime = 300,
    kTokState = 301,
    kTokAggregateSetupCounter = 302,
    kTokCollectiveState = 303,
    kTokDepth = 304,
    kTokRollover = 305,
    kTokPosition = 306,
    kTokAlarmRollover = 307,
    kTokCapacity = 308,
    kTokAllowedClasses = 309,
    kTokTreeRevision = 310,
    kTokAlarm = 311,
    kTokArrayLogRecord = 312,
    kTokEvent = 313,
    kTokEventLog = 314,
    kTokAlarmTable = 315,
    kTokLogRecord = 316,
    kTokVoid = 317,
    kTokTrue = 318,
    kTokFalse = 319,
    kTokNotAvailable = 320,
    kTokP = 321,
    kTokU = 322,
    kTokS = 323,
    kTokF = 324,
    kTokD = 325,
    kTokL = 326,
    kTokSchedule = 327,
    kTokStartDate = 328,
    kTokCalendar = 329,
    kTokProfiles = 330,
    kTokActivities = 331,
    kTokActivityDepth = 332,
    kTokHandleArray = 333,
    kTokClass = 334,
    kTokSavedAsTEQ = 335,
    kTokSavedAsModule = 336,
    kTokSavedAsManager = 337,
    kTokSavedAsRegister = 338,
    kTokSavedAsCalendarRegister = 339,
    kTokSavedAsArrayRegister = 340,
    kTokSavedAsLogRegister = 341,
    kTokSavedAsEventLogRegister = 342,
    kTokSavedAsNumericBoundedRegister = 343,
    kTokSavedAsEnumeratedRegister = 344,
    kTokSavedAsBooleanRegister = 345,
    kTokSavedAsAddressRegister = 346,
    kTokOther = 347,
};

// The number of words in the keyword dictionary.
inline constexpr int kDatKeywordCount = 79;

// True and the keyword's token number when the word is a keyword (exact case).
bool LookupDatKeyword(std::string_view word, int32_t& token);
inline bool LookupDatKeyword(const ZMString& word, int32_t& token) { return LookupDatKeyword(word.view(), token); }

// True when text is one word of the tree text (letters, "_", "(" and ")"), not a keyword, that
// the scanner classifies as a class name of the given id; the writers use it to decide whether
// a class can be written by its name.
bool IsDatClassWord(std::string_view text, uint32_t classId);
// The same for a method name of the given id.
bool IsDatMethodWord(std::string_view text, uint32_t methodId);

// True for the characters of a word.
inline bool IsDatWordChar(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '(' || c == ')';
}
