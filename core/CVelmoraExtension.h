// The host-facing page object. The order of the virtual operations is the
// binary contract with the host, which calls them by their position in the
// table: never reorder, insert or remove one.
#pragma once

#include "../framework/CMapStringToString.h"
#include "../framework/CStringArray.h"
#include "../model/CMenuIndex.h"
#include "../model/CMenuItem.h"
#include "../model/CStyleSettings.h"
#include "../model/CXmlDocument.h"

class CArchive;
struct CPageModel;

#if defined(_WIN32) && defined(CORVALE_BUILDING_DLL)
#define CORVALE_API __declspec(dllexport)
#elif defined(_WIN32) && defined(CORVALE_USING_DLL)
#define CORVALE_API __declspec(dllimport)
#else
#define CORVALE_API
#endif

// Final: slot 0 stands in for a virtual destructor, which a derived class
// would need.
class CORVALE_API CVelmoraExtension final {
public:
    CVelmoraExtension();
    CVelmoraExtension(const CVelmoraExtension&) = delete;
    CVelmoraExtension& operator=(const CVelmoraExtension&) = delete;

    // Slot 0: the host's one-entry destructor. It destroys the object and, when
    // bit 0 of flags is set, frees its memory; returns this.
    virtual void* DestroyObject(unsigned int flags);
    virtual int GetVersion();                                                                // 1
    virtual void Draw(HDC hdc, const RECT* rect);                                            // 2
    virtual void Properties(HWND parent);                                                    // 3
    virtual CString GetHtml(PCXSTR unused);                                                  // 4
    virtual CString GetHeaderHtml();                                                         // 5
    virtual int CopyFiles(PCXSTR folder, PCXSTR unused);                                     // 6
    virtual void Move(int left, int top, int right, int bottom);                             // 7
    virtual void Serialize(CArchive& ar);                                                    // 8
    virtual int UseDIV();                                                                    // 9
    virtual void GetMinimumSize(int& width, int& height);                                    // 10
    virtual CString GetBkColor();                                                            // 11
    virtual CString GetBeginOfBodyHTML();                                                    // 12
    virtual CString GetUniqueName();                                                         // 13
    virtual void SetUniqueName(PCXSTR name);                                                 // 14
    virtual void SetSiteStructure(PCXSTR text);                                              // 15
    virtual void SetID(int id);                                                              // 16
    virtual int IncludePngFix();                                                             // 17
    virtual int GetURLCount();                                                               // 18
    virtual CString GetURL(int number);                                                      // 19
    virtual void SetURL(int number, PCXSTR url);                                             // 20
    virtual CString GetBkImage();                                                            // 21
    virtual int GetAssetCount();                                                             // 22
    virtual CString GetAssetFileName(int index);                                             // 23
    virtual void SetAssetFileName(int index, PCXSTR name);                                   // 24
    virtual CString GetDocumentReadyScript();                                                // 25
    virtual void IncludeResource(CStringArray& files);                                       // 26
    virtual CString GetTheme();                                                              // 27
    virtual void SetPublishFolders(const CStringArray& folders);                             // 28
    virtual void SetRootFolder(PCXSTR folder);                                               // 29
    virtual void SetSharedFolder(PCXSTR folder);                                             // 30
    virtual void SetStyleSheet(PCXSTR sheet);                                                // 31
    virtual CString GetEndOfBodyHTML();                                                      // 32
    virtual CString GetStartofPageHTML();                                                    // 33
    virtual CString GetCSS();                                                                // 34
    virtual void IncludeFonts(CStringArray& fonts);                                          // 35
    virtual int GetDisplayMode();                                                            // 36
    virtual void LoadBreakpointData(int breakpoint, int unused);                             // 37
    virtual CString GetBreakPointCSS(int unused1, int unused2, int breakpoint, int unused4); // 38

    void SetDefaults();
    void StoreBreakpointData();
    CMenuItem* GetMenuItem(int number, int& counter, CMenuItem* parent);
    int GetURLCountMenu(const CMenuItem& item) const;

    CString GetPublishSubFolder(const CString& path);
    CString GetRealURL(const CString& link);
    CString PrepareImagesFolder(const CString& root, const CString& file);
    void CopyLinkedFiles(const CString& root, const CMenuItem& item);

    RECT m_rect;
    CXmlDocument m_siteStructure;
    CMenuItemArray m_items;
    CStringArray m_publishFolders;
    CStyleSettings m_style;
    int m_breakpoint;
    CMapStringToString m_breakpointData;

private:
    CMenuIndex m_menuIndex; // GetURL's numbering

    // Serialize's storing half; raises the archive's error.
    void Store(CArchive& ar);
    // What the page output reads, for the slots that produce it.
    CPageModel Page();
    // Runs only through slot 0, so that the table keeps its one destructor entry.
    ~CVelmoraExtension();
};

// The version number written by Serialize.
constexpr int kProjectDataVersion = 102;
