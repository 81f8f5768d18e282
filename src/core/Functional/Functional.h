#pragma once

// The whole optional-value library: `Maybe` and every operation on it.
#include "core/Functional/Maybe.h"
#include "core/Functional/MaybeCompositions.h"
#include "core/Functional/MaybeConvertions.h"
#include "core/Functional/MaybeEnumerable.h"
#include "core/Functional/MaybeHelpers.h"
#include "core/Functional/MaybeQuery.h"
#include "core/Functional/Sequence.h"
