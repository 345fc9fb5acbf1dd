// Resource identifiers of the library.
#pragma once

#define IDB_TOOLBAR 31240

// Select Page dialog and its tree images.
#define IDD_SELECT_PAGE 31716
#define IDC_SELECT_PAGE_TREE 1006
#define IDI_WEB_SITE 31718
#define IDI_PAGE 31717
#define IDI_FOLDER 131

// Menu item dialog.
#define IDD_MENU_ITEM 31779
#define IDC_ITEM_TEXT 142
#define IDC_ITEM_LINK_TO 148
#define IDC_ITEM_LINK_LABEL 5051
#define IDC_ITEM_URL 5040
#define IDC_ITEM_PAGE 434
#define IDC_ITEM_SELECT 192
#define IDC_ITEM_TARGET_LABEL 427
#define IDC_ITEM_TARGET 689
#define IDC_ITEM_VALUE_LABEL 688
#define IDC_ITEM_VALUE 5018
#define IDC_ITEM_BROWSE 128
#define IDC_ITEM_FILE 127
#define IDC_ITEM_TYPE 692
#define IDC_ITEM_BOOKMARK 265
#define IDC_ITEM_ICON 5065
