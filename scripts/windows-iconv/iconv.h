/* iconv for freexl on Windows, over the system's code pages (MinGW has no iconv).
   freexl converts only to UTF-8, each string whole, from a workbook's code page
   ("CP1251"), "UTF-16LE", "ASCII" or "MacRoman": that is all this converts. */
#ifndef SK42_WINDOWS_ICONV_H
#define SK42_WINDOWS_ICONV_H

#include <errno.h>
#include <limits.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

/* The source's code page as a pointer (none is 0), or -1 when it cannot be converted. */
typedef void *iconv_t;

enum { SK42_ICONV_UTF16LE = 1200 };

static inline iconv_t iconv_open(const char *to, const char *from)
{
  UINT page = 0;
  if (strcmp(to, "UTF-8") == 0) {
    if (strcmp(from, "UTF-16LE") == 0)
      page = SK42_ICONV_UTF16LE;
    else if (strcmp(from, "ASCII") == 0)
      page = 20127;
    else if (strcmp(from, "MacRoman") == 0)
      page = 10000;
    else if (strncmp(from, "CP", 2) == 0)
      page = (UINT)strtoul(from + 2, NULL, 10);
  }
  if (page != SK42_ICONV_UTF16LE && (page == 0 || !IsValidCodePage(page))) {
    errno = EINVAL;
    return (iconv_t)-1;
  }
  return (iconv_t)(uintptr_t)page;
}

static inline int iconv_close(iconv_t cd)
{
  (void)cd;
  return 0;
}

/* The input as UTF-16 (to be freed), or NULL for bytes that are not of the code page. */
static inline wchar_t *sk42_iconv_wide(UINT page, const char *in, int size, int *count)
{
  if (page == SK42_ICONV_UTF16LE) {
    wchar_t *wide = malloc((size_t)size);
    *count = size / 2;
    return wide == NULL ? NULL : memcpy(wide, in, (size_t)size);
  }
  *count = MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, in, size, NULL, 0);
  wchar_t *wide = *count == 0 ? NULL : malloc(sizeof(wchar_t) * (size_t)*count);
  if (wide != NULL &&
      MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, in, size, wide, *count) != *count) {
    free(wide);
    return NULL;
  }
  return wide;
}

/* Converts all of the input or none of it: EILSEQ for bytes that are not of the code
   page, E2BIG when the output does not fit. */
static inline size_t iconv(iconv_t cd, char **in, size_t *in_left, char **out,
                           size_t *out_left)
{
  UINT page = (UINT)(uintptr_t)cd;
  if (in == NULL || *in == NULL || *in_left == 0)
    return 0;
  if (*in_left > INT_MAX || (page == SK42_ICONV_UTF16LE && *in_left % 2 != 0)) {
    errno = EINVAL;
    return (size_t)-1;
  }
  int wide_count = 0;
  wchar_t *wide = sk42_iconv_wide(page, *in, (int)*in_left, &wide_count);
  int utf8_count = wide == NULL ? 0
                                : WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide,
                                                      wide_count, NULL, 0, NULL, NULL);
  if (utf8_count == 0 || (size_t)utf8_count > *out_left) {
    free(wide);
    errno = utf8_count == 0 ? EILSEQ : E2BIG;
    return (size_t)-1;
  }
  WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, wide_count, *out, utf8_count,
                      NULL, NULL);
  free(wide);
  *in += *in_left;
  *in_left = 0;
  *out += utf8_count;
  *out_left -= (size_t)utf8_count;
  return 0;
}

#endif
