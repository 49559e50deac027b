<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>TCatalogueWords</name>
    <message>
        <source>VELMO does not open it, so that nothing outside the drive is changed. Move it away to start a new catalogue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 is a link to another place. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The catalogue %1 is a link to another file. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The catalogue %1 is not a file. VELMO cannot open it: move it away</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 is the database of another program. VELMO leaves it as it is: move it away to start a new catalogue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The drive %1 is no longer there. Put it back and start VELMO again: the change was not saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The catalogue on %1 is read-only: VELMO can show and start programs but not change them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The drive %1 is full: the change was not saved. Free some space on it and try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The catalogue %1 is damaged. VELMO leaves it as it is: move it away to start a new catalogue, or repair a copy of it with an SQLite tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The catalogue %1 is in use by another program. Close that program and try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The catalogue %1 could not be read or written: the drive %2 may be failing. Copy what you need from it and check the drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1.

Details: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The catalogue has not been opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The catalogue is closed: its drive is being removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open the catalogue %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot store the picture of %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TLaunchWords</name>
    <message>
        <source>%1: not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no process can be made</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no process can be made (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its folder %1 cannot be entered (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the system refuses to run it (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TLockWords</name>
    <message>
        <source>cannot create %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 must be a folder of your own that no one else may open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot lock %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TRelinkCommand</name>
    <message>
        <source>檢查花費太久，已提前停止：並非每個捷徑都檢查過。</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>已修復%n個捷徑的路徑。</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TRemovalWords</name>
    <message>
        <source>可以安全移除隨身碟</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>沒有移除隨身碟的權限。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法連線到 udisks2，無法移除隨身碟。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法讀取隨身碟 %1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>找不到系統的 gdbus，無法移除隨身碟。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法離開隨身碟：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法關閉隨身碟上的檔案：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法啟動系統的 sh：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>隨身碟仍有其他程式在使用，無法移除。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法移除隨身碟：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目录[%1]是文件系统的根目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目录[%1]是用户主目录或包含用户主目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目录[%1]包含VELMO程序或其数据</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>环境变量%1未定义或为空，不能物理删除目录[%2]！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目录[%1]不是绝对路径</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目录[%1]不存在</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目录[%1]实际是磁盘[%2]以外的目录[%3]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1，不能物理删除！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSettingsWords</name>
    <message>
        <source>Failed to set data for &apos;min&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot start VELMO with the session from &quot;%1&quot;: the path holds a line break or another control character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot start VELMO with the session from &quot;%1&quot;: the session would misread a %, \, $, `, &quot; or &apos; in this path, and the folder for a link to it, &quot;%2&quot;, holds one too</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to set data for &apos;velmo&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot keep %1 for the session: its value &quot;%2&quot; holds a line break or another control character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to set data for &apos;%1&apos;: the folder &quot;%2&quot; cannot be made</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to set data for &apos;%1&apos;: &quot;%2&quot; cannot be read; it is left as it was</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to set data for &apos;%1&apos;: &quot;%2&quot; cannot be written (%3); it is left as it was</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%removedrive% is %1 for this run only. %2. Free space there or make the folder writable, then start VELMO again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot keep the drive of this run in %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TStartCheck</name>
    <message>
        <source>正在檢查隨身碟上的捷徑…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TStartWords</name>
    <message>
        <source>the file ends early</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VELMO cannot tell which file it was started from: it runs through the dynamic loader, and %1 does not name its program file. Start VELMO with velmo.sh in its folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VELMO cannot run from this folder: the name of its folder or file is not valid text (UTF-8), so VELMO could not find its catalogue again. Rename it or move VELMO to a folder with a valid name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot start %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; copy it to this computer and allow it to run there</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a quote in the parameters is never closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>xdg-open is not installed (it opens folders)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>xdg-open is not installed (it opens documents)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a Windows program, and Wine, which starts Windows programs, is not installed on this computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the drive is mounted without permission to run programs (noexec); mount it again without &quot;noexec&quot; to start programs from it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a file that can be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its first line is longer than the %1 bytes a &quot;#!&quot; line may have</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its first line (&quot;#!&quot;) names no program to run it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its first line (&quot;#!&quot;) is not text (UTF-8)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the program its first line names, %1, is not installed or may not be run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is too large to be run from a copy in memory (more than %1 MiB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it cannot be copied into memory to run from there (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is an AppImage of the old kind (ISO 9660), which cannot start without the execute bit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a damaged AppImage: its image does not start where its runtime ends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is damaged, or no program this computer can run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the loader it needs, %1, is not on this computer (the program may be made for another kind of computer)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TStickRemoval</name>
    <message>
        <source>無法連線到 udisks2，無法移除隨身碟。請確認系統的 udisks2 服務正在執行，或改從檔案管理員卸載隨身碟。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在尋找使用隨身碟的程式…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在結束使用隨身碟的程式…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmOption</name>
    <message>
        <source>autorun.sh 沒有建立：本程式的資料夾中沒有它要啟動的 %1。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmStickHolders</name>
    <message>
        <source>%1（程序 %2，上列 Windows 程式需要它）</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
