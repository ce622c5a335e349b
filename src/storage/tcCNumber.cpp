// Decimal text conversion independent of the process locale.
#include "tcCNumber.h"

#include <cstdlib>
#include <locale.h>

double c_atof(const char* text)
{
    // One "C" locale object for the whole process; never freed.
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return strtod_l(text, nullptr, c_locale);
}
