// CopyFiles on the Windows file system: the search icon and every linked
// local file, in real folders. The test program carries the library's
// resources too, so the object built here finds the icon in it; one test goes
// through the library loaded by path, as the host calls it.
#include "ProcessRunner.h"
#include "core/CVelmoraExtension.h"
#include "framework/CStringArray.h"
#include "host/PluginLibrary.h"
#include "host/Slots.h"
#include "tests/common/OwnedExtension.h"

#include <gtest/gtest.h>

#include <wincodec.h>

#include <memory>

namespace {
// An empty vector leaves the folder list empty, so the icon and the copies go straight into the
// publish folder. Each entry has the form extension, bar, folder, as in "png|images".
Extension NewExtension(std::vector<const char16_t*> folders) {
    Extension e(new CVelmoraExtension);
    e->Move(0, 0, 40, 40);
    CStringArray list;
    for (const char16_t* f : folders)
        list.Add(f);
    e->SetPublishFolders(list);
    return e;
}

CMenuItem Item(const char16_t* text, const CString& url) {
    CMenuItem item;
    item.m_text = text;
    item.m_url = url;
    return item;
}

std::string Text(const std::vector<BYTE>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

void WriteText(const CString& path, const std::string& text) {
    WriteFileBytes(path, std::vector<BYTE>(text.begin(), text.end()));
}

// INVALID_FILE_ATTRIBUTES has every bit set, so the directory bit alone would make a missing path
// look like a folder. That is why it is ruled out first.
bool IsFolder(const CString& path) {
    DWORD a = ::GetFileAttributesW(path.GetWide());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// The name of a file as the file system holds it (case included).
std::string StoredName(const CString& path) {
    WIN32_FIND_DATAW found;
    // A search for an exact path reports the name as the directory holds it, not as the caller
    // spelled it. If SEARCHICON.PNG is on disk, asking for searchicon.png still finds it, but the
    // capitals come back and a comparison with the lower-case name fails.
    HANDLE find = ::FindFirstFileW(path.GetWide(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return "(missing)";
    ::FindClose(find);
    return CString::FromWide(found.cFileName).ToUtf8();
}

// COM objects are reference counted and must be given back with Release, never with delete.
// unique_ptr skips the deleter for a null pointer, so no check is needed here.
template <class T> struct ComRelease {
    void operator()(T* p) const { p->Release(); }
};
// Takes over the one reference that the creating call returned, without an AddRef. Wrap a pointer
// once, and only after its call succeeded.
template <class T> using ComPtr = std::unique_ptr<T, ComRelease<T>>;

// Rows are packed with no padding, four bytes to a pixel. At a width of 21, At(2, 1) points to
// byte (21 + 2) * 4 = 92. At checks no bounds, so x and y must stay below width and height.
struct Image {
    UINT width = 0, height = 0;
    std::vector<BYTE> rgba;
    const BYTE* At(UINT x, UINT y) const { return &rgba[(y * width + x) * 4]; }
};

// Decodes a PNG file with the system's imaging component into 8-bit RGBA.
bool DecodePng(const CString& path, Image& image, GUID& container) {
    // Needs COM initialized on this thread, so the caller keeps a ComScope alive around the call.
    // Each raw pointer is wrapped as soon as its call succeeds, so a later early return releases
    // what was obtained before it.
    IWICImagingFactory* f = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_IWICImagingFactory, reinterpret_cast<void**>(&f))))
        return false;
    ComPtr<IWICImagingFactory> factory(f);
    IWICBitmapDecoder* d = nullptr;
    if (FAILED(factory->CreateDecoderFromFilename(path.GetWide(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand, &d)))
        return false;
    ComPtr<IWICBitmapDecoder> decoder(d);
    // The imaging component reads other formats too, and the pixels alone would not show which one
    // it was. The format is therefore handed back for the caller to compare with PNG.
    decoder->GetContainerFormat(&container);
    IWICBitmapFrameDecode* fr = nullptr;
    if (FAILED(decoder->GetFrame(0, &fr)))
        return false;
    ComPtr<IWICBitmapFrameDecode> frame(fr);
    IWICFormatConverter* c = nullptr;
    if (FAILED(factory->CreateFormatConverter(&c)))
        return false;
    ComPtr<IWICFormatConverter> converter(c);
    // The frame comes in whatever pixel format the file stores. The conversion fixes the order to
    // red, green, blue, alpha, which the tests on p[0] to p[3] rely on.
    if (FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppRGBA,
                                     WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)))
        return false;
    converter->GetSize(&image.width, &image.height);
    image.rgba.resize(image.width * image.height * 4);
    // The null rectangle asks for the whole picture and the stride is the packed row length. A 21
    // by 21 image has rows of 84 bytes and a buffer of 1764.
    return SUCCEEDED(converter->CopyPixels(
        nullptr, image.width * 4, static_cast<UINT>(image.rgba.size()), image.rgba.data()));
}

// Must outlive the interfaces used on the thread. DecodePng releases its own before it returns, so
// a scope opened in the test body ahead of the call is enough.
class ComScope {
public:
    ComScope() { ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~ComScope() { ::CoUninitialize(); }
};

// The PNG header: size, 8 bits per channel, colour type 6 (RGB with alpha).
void ExpectPngHeader(const std::vector<BYTE>& png) {
    // The 8-byte signature and the whole IHDR chunk (4 length, 4 type, 13 data, 4 checksum) make
    // 33 bytes. This keeps the indexing below in range. A failed ASSERT leaves this helper but not
    // the test that called it.
    ASSERT_GE(png.size(), 33u);
    const BYTE signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    // PNG stores its numbers with the high byte first, so 0, 0, 0, 21 reads as 21. The width
    // starts at 16, after the signature, the chunk length and the chunk type, and the height
    // follows at 20.
    auto be32 = [&](size_t at) {
        return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
    };
    EXPECT_EQ(be32(16), 21);
    EXPECT_EQ(be32(20), 21);
    EXPECT_EQ(png[24], 8) << "bit depth";
    EXPECT_EQ(png[25], 6) << "colour type RGBA";
}
} // namespace

TEST(PublishFiles, SearchIconLandsInThePngFolder) {
    TempFolder temp;
    // The publish folder does not exist yet, so CopyFiles has to create it as well as the images
    // folder below it.
    CString root = temp.Path() + u"Site\\";
    Extension e = NewExtension({u"png|Images"});
    EXPECT_EQ(e->CopyFiles(root, u"unused"), 1);
    EXPECT_TRUE(IsFolder(root + u"images"));
    EXPECT_EQ(StoredName(root + u"images\\searchicon.png"), "searchicon.png");
    ExpectPngHeader(ReadFileBytes(root + u"images\\searchicon.png"));
    EXPECT_EQ(StoredName(root + u"searchicon.png"), "(missing)");
}

TEST(PublishFiles, SearchIconLandsInTheRootWithoutAPngFolder) {
    TempFolder temp;
    // Three ways to have no png folder: an empty entry, an entry for another extension, and a png
    // entry with nothing after the bar.
    for (const char16_t* folders : {u"", u"gif|images", u"png|"}) {
        // The first three letters keep the roots apart (NoPng, NoPnggif, NoPngpng), so an icon
        // left by one case cannot satisfy the next.
        CString root = temp.Path() + u"NoPng" + CString(folders).Left(3) + u"\\";
        Extension e = NewExtension({folders});
        EXPECT_EQ(e->CopyFiles(root, u""), 1);
        EXPECT_EQ(StoredName(root + u"searchicon.png"), "searchicon.png")
            << CString(folders).ToUtf8();
        ExpectPngHeader(ReadFileBytes(root + u"searchicon.png"));
    }
}

TEST(PublishFiles, SearchIconIsTheMagnifierPicture) {
    TempFolder temp;
    Extension e = NewExtension({});
    ASSERT_EQ(e->CopyFiles(temp.Path(), u""), 1);
    ComScope com;
    Image image;
    GUID container{};
    ASSERT_TRUE(DecodePng(temp.File(u"searchicon.png"), image, container));
    EXPECT_TRUE(IsEqualGUID(container, GUID_ContainerFormatPng));
    ASSERT_EQ(image.width, 21u);
    ASSERT_EQ(image.height, 21u);
    // grey counts pixels of exactly 0xBE, the darkest value allowed, and partial those between it
    // and white. Together they tell a drawn, smoothed picture from a blank or a hard-edged one.
    int grey = 0, partial = 0;
    for (UINT y = 0; y < 21; ++y) {
        for (UINT x = 0; x < 21; ++x) {
            const BYTE* p = image.At(x, y);
            EXPECT_EQ(p[3], 255) << "every pixel is opaque: " << x << "," << y;
            EXPECT_TRUE(p[0] == p[1] && p[1] == p[2]) << "grey or white: " << x << "," << y;
            EXPECT_GE(p[0], 0xBE) << "nothing darker than the glass: " << x << "," << y;
            if (p[0] == 0xBE)
                ++grey;
            else if (p[0] < 0xFF)
                ++partial;
        }
    }
    EXPECT_GT(grey, 20) << "solid light-grey strokes";
    EXPECT_GT(partial, 10) << "anti-aliased edges";
    // White corners but the handle's; the ring in the upper left, empty in
    // its middle; the handle reaching the lower right corner.
    EXPECT_EQ(image.At(0, 0)[0], 255);
    EXPECT_EQ(image.At(20, 0)[0], 255);
    EXPECT_EQ(image.At(0, 20)[0], 255);
    EXPECT_LT(image.At(19, 19)[0], 255);
    EXPECT_EQ(image.At(8, 8)[0], 255) << "the glass is clear";
    EXPECT_EQ(image.At(8, 2)[0], 0xBE) << "the ring above its centre";
    EXPECT_EQ(image.At(2, 8)[0], 0xBE) << "the ring left of its centre";
    EXPECT_EQ(image.At(16, 16)[0], 0xBE) << "the handle";
}

TEST(PublishFiles, LinkedFilesOfEveryDepthAreCopied) {
    TempFolder temp;
    CString src = temp.Path() + u"source files\\";
    // The space in the folder name is deliberate test data: the links below carry it as it is,
    // without escaping.
    ASSERT_TRUE(::CreateDirectoryW(src.GetWide(), nullptr));
    WriteText(src + u"Top.PDF", "top");
    WriteText(src + u"one.zip", "one");
    WriteText(src + u"two.zip", "two");
    WriteText(src + u"three.txt", "three");
    WriteText(src + u"hidden.pdf", "nested under an item the markup shows");

    // pdf and zip have folders and txt has none, so three.txt belongs in the root. Top.PDF must
    // match the lower-case pdf entry, which shows that the extension is compared without regard to
    // case.
    Extension e = NewExtension({u"png|images", u"pdf|Files", u"zip|files\\archives"});
    // A new object already holds items, which other tests here index directly. They are cleared so
    // that just the tree built below is published.
    e->m_items.RemoveAll();
    e->m_items.Add(Item(u"top", u"file://" + src + u"Top.PDF"));
    CMenuItem one = Item(u"one", u"file://" + src + u"one.zip");
    CMenuItem two = Item(u"two", u"file://" + src + u"two.zip");
    two.m_children.Add(Item(u"three", u"file://" + src + u"three.txt"));
    one.m_children.Add(two);
    one.m_children.Add(Item(u"missing", u"file://" + src + u"missing.pdf"));
    // The outer item links a page, not a local file, yet the files beneath it must still be
    // copied. The deepest path is shown, one, two, three.
    CMenuItem shown = Item(u"shown", u"page.html");
    shown.m_children.Add(one);
    shown.m_children.Add(Item(u"hidden", u"file://" + src + u"hidden.pdf"));
    e->m_items.Add(shown);
    e->m_items.Add(Item(u"web", u"http://example.com/x.pdf"));

    CString root = temp.Path() + u"pub\\";
    EXPECT_EQ(e->CopyFiles(root, u""), 1);
    EXPECT_EQ(Text(ReadFileBytes(root + u"files\\Top.PDF")), "top");
    EXPECT_EQ(Text(ReadFileBytes(root + u"files\\archives\\one.zip")), "one");
    EXPECT_EQ(Text(ReadFileBytes(root + u"files\\archives\\two.zip")), "two");
    EXPECT_EQ(Text(ReadFileBytes(root + u"three.txt")), "three");
    EXPECT_EQ(Text(ReadFileBytes(root + u"files\\hidden.pdf")),
              "nested under an item the markup shows");
    EXPECT_EQ(StoredName(root + u"files\\missing.pdf"), "(missing)");
    EXPECT_EQ(StoredName(root + u"x.pdf"), "(missing)");
    EXPECT_EQ(StoredName(root + u"images\\searchicon.png"), "searchicon.png")
        << "the icon is written before the copies";

    // The markup links the copies where they were put.
    CString html = e->GetHtml(u"");
    // The folder given as Files appears in lower case in the link and the separator becomes a
    // forward slash, while the file name keeps its capitals.
    EXPECT_GE(html.Find(u"<a href=\"./files/Top.PDF\">top</a>"), 0) << html.ToUtf8();
}

TEST(PublishFiles, CopiesReplaceOlderFilesAndTheIconIsRewritten) {
    TempFolder temp;
    WriteText(temp.File(u"a.zip"), "new");
    CString root = temp.Path() + u"pub\\";
    ASSERT_TRUE(::CreateDirectoryW(root.GetWide(), nullptr));
    // Longer than the new content on purpose. Writing "new" over it without truncating would leave
    // "newer and longer", which the comparison below would catch.
    WriteText(root + u"a.zip", "older and longer");
    // Windows ignores case in names, so this is the icon's own place under another spelling,
    // already taken by bytes that are no PNG.
    WriteText(root + u"SEARCHICON.PNG", "not a picture");
    Extension e = NewExtension({});
    e->m_items[3].m_url = u"file://" + temp.File(u"a.zip");
    EXPECT_EQ(e->CopyFiles(root, u""), 1);
    EXPECT_EQ(Text(ReadFileBytes(root + u"a.zip")), "new");
    ExpectPngHeader(ReadFileBytes(root + u"searchicon.png"));
}

TEST(PublishFiles, FailuresAreSkippedAndTheResultIsStillOne) {
    TempFolder temp;
    ASSERT_TRUE(::CreateDirectoryW(temp.File(u"src").GetWide(), nullptr));
    WriteText(temp.File(u"src\\ok.txt"), "ok");
    CString root = temp.Path() + u"pub\\";
    ASSERT_TRUE(::CreateDirectoryW(root.GetWide(), nullptr));
    WriteText(root + u"blocker", "a file where a folder should be");
    Extension e = NewExtension({u"png|blocker", u"zip|blocker"});
    // Four links that cannot all succeed: a source that does not exist, a good one, one with no
    // path at all, and one ending in a backslash and so without a file name. The good one comes
    // after a failure, so its copy proves that the loop carries on.
    e->m_items[0].m_url = u"file://" + temp.File(u"src\\nothing-here.zip");
    e->m_items[1].m_url = u"file://" + temp.File(u"src\\ok.txt");
    e->m_items[2].m_url = u"file://";
    e->m_items[3].m_url = u"file://C:\\no\\such\\folder\\";
    // The png folder cannot be made (a file has its name): the icon write
    // fails, the copies go on.
    EXPECT_EQ(e->CopyFiles(root, u""), 1);
    EXPECT_EQ(Text(ReadFileBytes(root + u"ok.txt")), "ok");
    EXPECT_EQ(Text(ReadFileBytes(root + u"blocker")), "a file where a folder should be");
    EXPECT_EQ(StoredName(root + u"searchicon.png"), "(missing)");

    // A publish folder that cannot be made at all.
    Extension f = NewExtension({u"png|images"});
    f->m_items[0].m_url = u"file://" + temp.File(u"src\\ok.txt");
    // blocker is a file, so no folder can be made under it and both the icon and the copy fail.
    // The result is still 1, and the file in the way must survive.
    EXPECT_EQ(f->CopyFiles(root + u"blocker\\sub\\", u""), 1);
    EXPECT_EQ(Text(ReadFileBytes(root + u"blocker")), "a file where a folder should be");
}

TEST(PublishFiles, NamesThatClimbOutOfThePublishFolderAreSkipped) {
    // "x/../../../src.txt" after the last backslash: read from a\b\c it is
    // a\src.txt; after the publish folder p\q it would be src.txt above it.
    TempFolder temp;
    ASSERT_TRUE(::CreateDirectoryW(temp.File(u"a").GetWide(), nullptr));
    WriteText(temp.File(u"a\\src.txt"), "linked file");
    WriteText(temp.File(u"src.txt"), "keep me");
    Extension e = NewExtension({});
    e->m_items[0].m_url = u"file://" + temp.File(u"a\\b\\c\\x/../../../src.txt");
    // An ordinary link to the same source, placed after the climbing one. It shows that the file
    // can be read and that just the first item is passed over.
    e->m_items[1].m_url = u"file://" + temp.File(u"a\\src.txt");
    EXPECT_EQ(e->CopyFiles(temp.File(u"p\\q\\"), u""), 1);
    EXPECT_EQ(Text(ReadFileBytes(temp.File(u"src.txt"))), "keep me");
    EXPECT_EQ(Text(ReadFileBytes(temp.File(u"p\\q\\src.txt"))), "linked file");
}

TEST(PublishFiles, ThroughTheLibraryLoadedByPath) {
    // Declared before the object so that it is destroyed after it: the object's code lives in the
    // library and must still be loaded when the object is released.
    PluginLibrary library;
    ASSERT_TRUE(library.Load(BesideTestProgram(u"Corvale.uvlx"))) << library.Error().ToUtf8();
    PluginObjectPtr object(library, library.CreateExtensionObject());
    ASSERT_TRUE(object);
    TempFolder temp;
    WriteText(temp.File(u"Notes.txt"), "notes");
    WriteText(temp.File(u"deep.zip"), "deep");
    CStringArray folders;
    folders.Add(u"PNG|Pictures");
    folders.Add(u"zip|files");
    // The template arguments spell out the slot's signature. The compiler cannot check them
    // against the library, so they have to match what the slot really takes and returns.
    CallSlot<void, const CStringArray&>(object.get(), kSlotSetPublishFolders, folders);
    // The joined string is a temporary that lives until the end of this statement, so the pointer
    // is good for the call itself and no longer.
    CallSlot<void, int, const char16_t*>(object.get(), kSlotSetURL, 4,
                                         (u"file://" + temp.File(u"Notes.txt")).GetString());
    CString root = temp.Path() + u"published\\";
    // The extra parentheses keep the commas between the template arguments from splitting the
    // macro's argument.
    EXPECT_EQ((CallSlot<int, const char16_t*, const char16_t*>(object.get(), kSlotCopyFiles,
                                                               root.GetString(), u"")),
              1);
    EXPECT_EQ(Text(ReadFileBytes(root + u"Notes.txt")), "notes");
    std::vector<BYTE> icon = ReadFileBytes(root + u"pictures\\searchicon.png");
    ExpectPngHeader(icon);

    // The library's own resource, byte for byte.
    HRSRC info = ::FindResourceW(library.Module(), L"SEARCHICON.PNG", L"PNG");
    ASSERT_NE(info, nullptr);
    // Resource memory belongs to the loaded module and needs no unlocking or freeing. The bytes
    // are compared while the library is still loaded.
    auto bytes = static_cast<const BYTE*>(::LockResource(::LoadResource(library.Module(), info)));
    EXPECT_EQ(icon, std::vector<BYTE>(bytes, bytes + ::SizeofResource(library.Module(), info)));
    CString css = CallSlot<CString>(object.get(), kSlotGetCSS);
    EXPECT_GE(css.Find(u"   background-image: url(pictures/searchicon.png);\r\n"), 0);
}
