#pragma once
// The collection rules refuse with the program's one refusal type.

#include "app/core/Refusal.h"

namespace valdora::collections {
using valdora::Refusal;
} // namespace valdora::collections
