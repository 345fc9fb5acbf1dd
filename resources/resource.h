// Resource identifiers of the library.
#pragma once

#define IDB_TOOLBAR 31240

// Select Page dialog and its tree images.
#define IDD_SELECT_PAGE 31716
#define IDC_SELECT_PAGE_TREE 1006
#define IDI_WEB_SITE 31718
#define IDI_PAGE 31717
#define IDI_FOLDER 131
