// Decimal text in files, read as the C library reads it in the "C" locale, whatever locale the
// application runs in (Qt applications take LC_NUMERIC from the environment).
#pragma once

// atof in the "C" locale: leading blanks, sign, digits, "." fraction, exponent; 0 when nothing parses.
double c_atof(const char* text);
