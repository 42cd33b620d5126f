/* freexl includes libiconv's localcharset.h on Windows but calls nothing of it. */
