// The manual: a PDF file beside the library, with the library's file name.
#pragma once

#include "../framework/CString.h"

// The library's path with the extension of its file name (not of a folder)
// replaced by ".pdf"; ".pdf" appended when the file name has none.
CString HelpFilePath(const CString& libraryPath);
// The full path of the module that holds this code (the library itself,
// not the host's executable), of any length; empty when unknown.
CString LibraryPath();
// Opens the manual with the program the system associates with PDF files.
// A missing manual or viewer changes nothing and shows nothing.
void OpenHelpFile();
