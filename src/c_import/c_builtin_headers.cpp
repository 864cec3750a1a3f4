/*
 * Holds, as string literals, the compiler's own headers and the macros that a C compiler defines
 * before reading any source. The preprocessor gets header text by name from BuiltinHeader and the
 * macro list from PredefinedMacros. The two belong together: the typedefs in stddef.h expand
 * macros such as __SIZE_TYPE__, so the list must be in force before a header is read.
 */
#include "c_import/c_preprocessor.h"

#include <cstring>

namespace oriel::c_import {
namespace {

// A C11 compiler for x86-64 Linux that is not GCC: the system headers then keep to
// standard C (no __attribute__ or asm renames).
constexpr const char* Predefined = R"(__STDC__ 1
__STDC_VERSION__ 201112L
__STDC_HOSTED__ 1
__x86_64__ 1
__x86_64 1
__amd64__ 1
__amd64 1
__linux__ 1
__linux 1
__gnu_linux__ 1
__unix__ 1
__unix 1
__ELF__ 1
__LP64__ 1
_LP64 1
__CHAR_BIT__ 8
__SIZEOF_SHORT__ 2
__SIZEOF_INT__ 4
__SIZEOF_LONG__ 8
__SIZEOF_LONG_LONG__ 8
__SIZEOF_POINTER__ 8
__SIZEOF_FLOAT__ 4
__SIZEOF_DOUBLE__ 8
__SIZEOF_LONG_DOUBLE__ 16
__SIZEOF_SIZE_T__ 8
__SIZEOF_WCHAR_T__ 4
__SIZEOF_WINT_T__ 4
__SIZEOF_PTRDIFF_T__ 8
__SIZE_TYPE__ long unsigned int
__PTRDIFF_TYPE__ long int
__WCHAR_TYPE__ int
__WINT_TYPE__ unsigned int
__INTMAX_TYPE__ long int
__UINTMAX_TYPE__ long unsigned int
__INTPTR_TYPE__ long int
__UINTPTR_TYPE__ long unsigned int
__SCHAR_MAX__ 0x7f
__SHRT_MAX__ 0x7fff
__INT_MAX__ 0x7fffffff
__LONG_MAX__ 0x7fffffffffffffffL
__LONG_LONG_MAX__ 0x7fffffffffffffffLL
__WCHAR_MAX__ 0x7fffffff
__SIZE_MAX__ 0xffffffffffffffffUL
__ORDER_LITTLE_ENDIAN__ 1234
__ORDER_BIG_ENDIAN__ 4321
__ORDER_PDP_ENDIAN__ 3412
__BYTE_ORDER__ __ORDER_LITTLE_ENDIAN__
__FLOAT_WORD_ORDER__ __ORDER_LITTLE_ENDIAN__
__BIGGEST_ALIGNMENT__ 16
)";

// stddef.h answers the __need_ macros the C library's headers define before including it.
constexpr const char* Stddef = R"(
#if !defined __need_size_t && !defined __need_wchar_t && !defined __need_ptrdiff_t && \
    !defined __need_NULL && !defined __need_wint_t
#define __ORIEL_STDDEF_ALL
#endif
#if (defined __ORIEL_STDDEF_ALL || defined __need_size_t) && !defined __ORIEL_SIZE_T
#define __ORIEL_SIZE_T
typedef __SIZE_TYPE__ size_t;
#endif
#if (defined __ORIEL_STDDEF_ALL || defined __need_ptrdiff_t) && !defined __ORIEL_PTRDIFF_T
#define __ORIEL_PTRDIFF_T
typedef __PTRDIFF_TYPE__ ptrdiff_t;
#endif
#if (defined __ORIEL_STDDEF_ALL || defined __need_wchar_t) && !defined __ORIEL_WCHAR_T
#define __ORIEL_WCHAR_T
typedef __WCHAR_TYPE__ wchar_t;
#endif
#if defined __need_wint_t && !defined __ORIEL_WINT_T
#define __ORIEL_WINT_T
typedef __WINT_TYPE__ wint_t;
#endif
#if defined __ORIEL_STDDEF_ALL || defined __need_NULL
#undef NULL
#define NULL ((void *)0)
#endif
#if defined __ORIEL_STDDEF_ALL && !defined __ORIEL_STDDEF_H
#define __ORIEL_STDDEF_H
typedef struct { long long __ll; long double __ld; } max_align_t;
#define offsetof(TYPE, MEMBER) __builtin_offsetof(TYPE, MEMBER)
#endif
#undef __ORIEL_STDDEF_ALL
#undef __need_size_t
#undef __need_ptrdiff_t
#undef __need_wchar_t
#undef __need_wint_t
#undef __need_NULL
)";

// A C library header that defines __need___va_list gets only __gnuc_va_list. _STDARG_H stays
// undefined then, so a later plain include still adds va_list and the va_ macros. The request is
// undefined at the end so that it holds for one include.
constexpr const char* Stdarg = R"(
#ifndef __GNUC_VA_LIST
#define __GNUC_VA_LIST
typedef __builtin_va_list __gnuc_va_list;
#endif
#if !defined __need___va_list && !defined _STDARG_H
#define _STDARG_H
typedef __gnuc_va_list va_list;
#define va_start(v, l) __builtin_va_start(v, l)
#define va_end(v) __builtin_va_end(v)
#define va_arg(v, l) __builtin_va_arg(v, l)
#define va_copy(d, s) __builtin_va_copy(d, s)
#endif
#undef __need___va_list
)";

// true and false are plain numbers, so they also work in #if lines.
constexpr const char* Stdbool = R"(
#ifndef _STDBOOL_H
#define _STDBOOL_H
#define bool _Bool
#define true 1
#define false 0
#define __bool_true_false_are_defined 1
#endif
)";

// The limits follow from the mantissa widths: 24 bits give a float epsilon of 2^-23, about
// 1.19e-7, and 53 bits a double epsilon of 2^-52, about 2.22e-16. The F suffix makes the FLT_
// values floats.
constexpr const char* Float = R"(
#ifndef _FLOAT_H
#define _FLOAT_H
#define FLT_RADIX 2
#define FLT_MANT_DIG 24
#define DBL_MANT_DIG 53
#define FLT_DIG 6
#define DBL_DIG 15
#define FLT_EPSILON 1.19209289550781250000000000000000000e-7F
#define DBL_EPSILON 2.22044604925031308084726333618164062e-16
#define FLT_MAX 3.40282346638528859811704183484516925e+38F
#define DBL_MAX 1.79769313486231570814527423731704357e+308
#define FLT_MIN 1.17549435082228750796873653722224568e-38F
#define DBL_MIN 2.22507385850720138309023271733240406e-308
#endif
)";

// Needs no include guard, since C lets a macro be defined again with the same text.
constexpr const char* Stdalign = "#define alignas _Alignas\n#define alignof _Alignof\n";
constexpr const char* Stdnoreturn = "#define noreturn _Noreturn\n";

} // namespace

// The name must match in full, as "stddef.h"; "sys/stddef.h" gives null. The text is a literal
// that lives as long as the program, so the caller must not free it.
const char* BuiltinHeader(const std::string& name) {
    // A new header needs its text above and a row here.
    static const std::pair<const char*, const char*> headers[] = {
        {"stddef.h", Stddef}, {"stdarg.h", Stdarg},     {"stdbool.h", Stdbool},
        {"float.h", Float},   {"stdalign.h", Stdalign}, {"stdnoreturn.h", Stdnoreturn}};
    for (const auto& [headerName, text] : headers)
        if (name == headerName)
            return text;
    return nullptr;
}

// Each line is a name, one space and the value, without #define. Values may contain spaces
// themselves, as in "long unsigned int", so only the first space separates.
const char* PredefinedMacros() {
    return Predefined;
}

} // namespace oriel::c_import
