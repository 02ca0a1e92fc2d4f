#include "platform/RecordCodec.h"

namespace fb {

void ThrowFieldOutsideRecord() { throw std::out_of_range("record field outside its record"); }

std::vector<RegisteredRecord>& RegisteredRecords() {
  // Filled while the program starts, from the record types' own
  // registrations, whose order across files is unspecified; a function-local
  // list is built before the first of them needs it.
  static std::vector<RegisteredRecord> records;
  return records;
}

}  // namespace fb
