/*
 * Writes a minidump when an exception goes unhandled on Windows, then tells the user about the
 * file. The installed filter steps aside for a debugger; otherwise it loads the debug help
 * library, creates a time-stamped file in the working directory and fills it. If the library, its
 * function or the file cannot be had, the exception passes on to the system's handling and no
 * message appears.
 */
#include "core/platform/crashhandler.h"

#include <QtGlobal>

#ifdef Q_OS_WIN

#include <QCoreApplication>
#include <QMessageBox>
#include <QThread>

#include <windows.h>

#include <dbghelp.h>

namespace {
using MiniDumpWriteDumpFunction = BOOL(WINAPI *)(HANDLE, DWORD, HANDLE, MINIDUMP_TYPE,
                                                 PMINIDUMP_EXCEPTION_INFORMATION,
                                                 PMINIDUMP_USER_STREAM_INFORMATION,
                                                 PMINIDUMP_CALLBACK_INFORMATION);

void informUser()
{
    const QString title = QCoreApplication::translate("CrashHandler", "软件崩溃");
    const QString text = QCoreApplication::translate(
        "CrashHandler", "请将当前目录下带有DumpFile名称的文件备份给开发者！");
    QCoreApplication *application = QCoreApplication::instance();
    // A plain QCoreApplication cannot show widgets, so the class is checked as well as the thread.
    if (application && application->inherits("QApplication") &&
        QThread::currentThread() == application->thread()) {
        QMessageBox::information(nullptr, title, text, QMessageBox::Ok);
        return;
    }
    // Widgets must not be built off the GUI thread; the system box may.
    MessageBoxW(nullptr, reinterpret_cast<LPCWSTR>(text.utf16()),
                reinterpret_cast<LPCWSTR>(title.utf16()), MB_OK | MB_ICONINFORMATION);
}

LONG writeMiniDump(EXCEPTION_POINTERS *pointers)
{
    // Loaded only now: the program does not link against the debug help library.
    HMODULE library = LoadLibraryW(L"dbghelp.dll");
    if (!library)
        return EXCEPTION_CONTINUE_SEARCH;
    const auto writeDump = reinterpret_cast<MiniDumpWriteDumpFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(library, "MiniDumpWriteDump")));
    if (!writeDump) {
        FreeLibrary(library);
        return EXCEPTION_CONTINUE_SEARCH;
    }

    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t name[MAX_PATH] = {};
    // A crash on 5 March 2024 at 14:07:09 gives DumpFile-20240305-140709.dmp; another in the same
    // second and folder would overwrite it.
    wsprintfW(name, L"%s-%04d%02d%02d-%02d%02d%02d.dmp", L"DumpFile", now.wYear, now.wMonth,
              now.wDay, now.wHour, now.wMinute, now.wSecond);

    HANDLE file =
        CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        FreeLibrary(library);
        return EXCEPTION_CONTINUE_SEARCH;
    }

    MINIDUMP_EXCEPTION_INFORMATION exceptionInformation;
    // The filter runs on the thread that raised the exception, so the current id is the faulting
    // one.
    exceptionInformation.ThreadId = GetCurrentThreadId();
    exceptionInformation.ExceptionPointers = pointers;
    // The exception pointers are addresses in this same process.
    exceptionInformation.ClientPointers = FALSE;
    writeDump(GetCurrentProcess(), GetCurrentProcessId(), file, MiniDumpWithDataSegs,
              pointers ? &exceptionInformation : nullptr, nullptr, nullptr);

    // The file is closed before the message box, which waits for the user.
    CloseHandle(file);
    FreeLibrary(library);
    informUser();
    // Lets the process end without the system's own error report.
    return EXCEPTION_EXECUTE_HANDLER;
}

LONG WINAPI unhandledExceptionFilter(EXCEPTION_POINTERS *pointers)
{
    // An attached debugger gets the exception first-hand.
    if (IsDebuggerPresent())
        return EXCEPTION_CONTINUE_SEARCH;
    return writeMiniDump(pointers);
}
} // namespace

void installCrashHandler()
{
    SetUnhandledExceptionFilter(unhandledExceptionFilter);
}

#endif
