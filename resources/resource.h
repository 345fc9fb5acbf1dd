// Resource identifiers of the library.
#pragma once

#define IDB_TOOLBAR 31240
