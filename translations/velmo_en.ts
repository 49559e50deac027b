<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>TAboutBox</name>
    <message>
        <source>關於</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>版權所有 © 2008 VELMO</source>
        <translation>Copyright © 2008 VELMO</translation>
    </message>
    <message>
        <source>這是個免費軟體</source>
        <translation>This is free software</translation>
    </message>
    <message>
        <source>訪問我的部落格</source>
        <translation>&amp;Visit my blog</translation>
    </message>
    <message>
        <source>關閉</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Version:%1</source>
        <extracomment>%1 is the program file&apos;s version, such as 1.0.0.0.</extracomment>
        <translation>Version:%1</translation>
    </message>
</context>
<context>
    <name>TBackupWords</name>
    <message>
        <source>無法寫入</source>
        <translation>it cannot be written</translation>
    </message>
    <message>
        <source>磁碟已滿</source>
        <translation>the drive is full</translation>
    </message>
    <message>
        <source>捷徑目錄正由其他程式寫入</source>
        <translation>another program is writing to the catalogue</translation>
    </message>
    <message>
        <source>備份資料夾不是資料夾</source>
        <translation>the backup folder is not a folder</translation>
    </message>
    <message>
        <source>那就是被複製的捷徑目錄本身</source>
        <translation>it is the very catalogue being copied</translation>
    </message>
    <message>
        <source>無法讀取備份</source>
        <translation>the backup cannot be read</translation>
    </message>
    <message>
        <source>捷徑目錄比 VELMO 會寫出的任何捷徑目錄都大，不做備份</source>
        <translation>the catalogue is larger than any catalogue VELMO writes, so it is not backed up</translation>
    </message>
    <message>
        <source>這台電腦留給備份的空間不夠，只備份在隨身碟上</source>
        <translation>this computer&apos;s room for backups is too small, so it is backed up on the stick only</translation>
    </message>
    <message>
        <source>隨身碟</source>
        <translation>the stick</translation>
    </message>
    <message>
        <source>這台電腦</source>
        <translation>this computer</translation>
    </message>
    <message>
        <source>捷徑目錄沒有備份到%1：%2</source>
        <extracomment>%1 is where the backup was meant to go (the stick or this computer), %2 why it failed.</extracomment>
        <translation>The catalogue was not backed up to %1: %2</translation>
    </message>
    <message>
        <source>無法寫入 %1：%2</source>
        <extracomment>%1 is the file, %2 why it could not be written.</extracomment>
        <translation>Cannot write %1: %2</translation>
    </message>
</context>
<context>
    <name>TBatchImport</name>
    <message numerus="yes">
        <source>另有%n個檔案或資料夾的名稱無法儲存，已略過。</source>
        <translation>
            <numerusform>%n more file or folder was skipped: its name cannot be stored.</numerusform>
            <numerusform>%n more files or folders were skipped: their names cannot be stored.</numerusform>
        </translation>
    </message>
    <message>
        <source>以 %removedrive% 路徑儲存本磁碟上的程式</source>
        <extracomment>The check box under the question whether to import the programs found: programs on VELMO&apos;s own drive are stored with %removedrive% in place of the drive, and follow it.</extracomment>
        <translation>Store programs on this drive with %removedrive% paths</translation>
    </message>
    <message>
        <source>已经存在的应用程序！</source>
        <translation>A shortcut to this program already exists.</translation>
    </message>
    <message>
        <source>没有搜索到可执行文件</source>
        <translation>The search found no programs.</translation>
    </message>
    <message numerus="yes">
        <source>找到%n个可执行文件，要进行分类么？</source>
        <translation>
            <numerusform>Found %n program. Add a shortcut for it?</numerusform>
            <numerusform>Found %n programs. Add shortcuts for them?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>正在处理%1/%n个文件</source>
        <extracomment>Progress of the import: %1 is the program being offered, %n how many were found.</extracomment>
        <translation>
            <numerusform>Processing program %1 of %n</numerusform>
            <numerusform>Processing program %1 of %n</numerusform>
        </translation>
    </message>
    <message>
        <source>批量处理文件结束。</source>
        <translation>Import finished.</translation>
    </message>
</context>
<context>
    <name>TCatalogueCommands</name>
    <message>
        <source>确定删除目录%1?</source>
        <translation>Delete the folder %1 from disk?</translation>
    </message>
    <message>
        <source>删除目录[%1]失败！</source>
        <translation>Cannot delete the folder &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>确定要删除分类[%1]</source>
        <translation>Remove the category &quot;%1&quot;?</translation>
    </message>
    <message>
        <source> 确定删除选中的快速启动项目？</source>
        <translation>Remove the selected shortcuts?</translation>
    </message>
    <message>
        <source> 确定物理删除选中的快速启动项目？物理删除将删除应用程序所在目录所有文件！</source>
        <translation>Remove the selected shortcuts and delete their programs from disk? This deletes every file in the programs&apos; folders!</translation>
    </message>
</context>
<context>
    <name>TCatalogueTransfer</name>
    <message>
        <source>捷徑目錄 (*.db)</source>
        <translation>Catalogues (*.db)</translation>
    </message>
    <message>
        <source>它不是檔案：連結、資料夾及裝置不會被讀取</source>
        <translation>it is not a file (links, folders and devices are not read)</translation>
    </message>
    <message>
        <source>它有一項變更尚未完成（%1 在它旁邊）。請先在它所在的隨身碟上啟動一次 VELMO</source>
        <translation>a change to it is unfinished (%1 lies beside it). Start VELMO once from its own stick first</translation>
    </message>
    <message>
        <source>它不是 SQLite 資料庫</source>
        <translation>it is not an SQLite database</translation>
    </message>
    <message>
        <source>它已損壞</source>
        <translation>it is damaged</translation>
    </message>
    <message>
        <source>它不是 VELMO 的捷徑目錄：缺少 %1</source>
        <translation>it is not a VELMO catalogue: %1 is missing</translation>
    </message>
    <message>
        <source>它的分類超過 %1 個或捷徑超過 %2 個，不是 VELMO 的捷徑目錄</source>
        <translation>it holds more than %1 categories or %2 shortcuts, which no VELMO catalogue does</translation>
    </message>
    <message>
        <source>它超過 %1 MiB，比一次合併能讀取的還大</source>
        <translation>it is larger than %1 MiB, more than one merge reads</translation>
    </message>
    <message>
        <source>合併它會新增超過 %1 MiB，或使目前的捷徑目錄超過 %2 MiB</source>
        <extracomment>%1 is the most one merge adds, %2 the largest catalogue that is backed up, in MiB.</extracomment>
        <translation>merging it would add more than %1 MiB, or make this catalogue larger than %2 MiB</translation>
    </message>
    <message>
        <source>它就是目前開啟的捷徑目錄</source>
        <translation>it is the catalogue open now</translation>
    </message>
    <message>
        <source>無法讀取它：它所在的磁碟可能故障了</source>
        <translation>it cannot be read: its drive may be failing</translation>
    </message>
    <message>
        <source>匯出目錄…</source>
        <translation>&amp;Export catalogue…</translation>
    </message>
    <message>
        <source>合併目錄…</source>
        <translation>&amp;Merge catalogue…</translation>
    </message>
    <message>
        <source>已將捷徑目錄匯出到 %1</source>
        <translation>Catalogue exported to %1</translation>
    </message>
    <message>
        <source>無法將捷徑目錄匯出到 %1：那個磁碟是唯讀的。請選擇其他位置。</source>
        <translation>Cannot export the catalogue to %1: that drive is read-only. Choose another place.</translation>
    </message>
    <message>
        <source>無法將捷徑目錄匯出到 %1：磁碟已滿。請騰出一些空間，或選擇其他位置。</source>
        <translation>Cannot export the catalogue to %1: the drive is full. Free some space or choose another place.</translation>
    </message>
    <message>
        <source>無法將捷徑目錄匯出到 %1：%2</source>
        <extracomment>%1 is the file chosen, %2 the system&apos;s own words for why it could not be written.</extracomment>
        <translation>Cannot export the catalogue to %1: %2</translation>
    </message>
    <message>
        <source>無法合併 %1：%2。目前的捷徑目錄沒有任何變更。</source>
        <extracomment>%1 is the other catalogue&apos;s file, %2 why it is not merged. Nothing was changed.</extracomment>
        <translation>Cannot merge %1: %2. The current catalogue was not changed.</translation>
    </message>
    <message>
        <source>已合併 %1。</source>
        <translation>Merged %1.</translation>
    </message>
    <message numerus="yes">
        <source>新增的分類：%n 個</source>
        <translation>
            <numerusform>Categories added: %n</numerusform>
            <numerusform>Categories added: %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>新增的捷徑：%n 個</source>
        <translation>
            <numerusform>Shortcuts added: %n</numerusform>
            <numerusform>Shortcuts added: %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已經存在而略過的分類：%n 個</source>
        <translation>
            <numerusform>Categories skipped, already there: %n</numerusform>
            <numerusform>Categories skipped, already there: %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已經存在而略過的捷徑：%n 個</source>
        <translation>
            <numerusform>Shortcuts skipped, already there: %n</numerusform>
            <numerusform>Shortcuts skipped, already there: %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>無法讀取而略過的分類：%n 個</source>
        <translation>
            <numerusform>Categories skipped, unreadable: %n</numerusform>
            <numerusform>Categories skipped, unreadable: %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>無法讀取而略過的捷徑：%n 個</source>
        <translation>
            <numerusform>Shortcuts skipped, unreadable: %n</numerusform>
            <numerusform>Shortcuts skipped, unreadable: %n</numerusform>
        </translation>
    </message>
    <message>
        <source>它不是 VELMO 的捷徑目錄</source>
        <translation>it is not a VELMO catalogue</translation>
    </message>
    <message>
        <source>無法將捷徑目錄匯出到 %1：那就是捷徑目錄本身。請選擇其他位置。</source>
        <translation>Cannot export the catalogue to %1: that is the catalogue itself. Choose another place.</translation>
    </message>
</context>
<context>
    <name>TCatalogueView</name>
    <message numerus="yes">
        <source>找到%n個程式</source>
        <extracomment>How many shortcuts of all categories match the find box&apos;s text.</extracomment>
        <translation>
            <numerusform>%n program found</numerusform>
            <numerusform>%n programs found</numerusform>
        </translation>
    </message>
    <message>
        <source>輸入名稱尋找程式</source>
        <translation>Type to find a program</translation>
    </message>
    <message>
        <source>尋找程式</source>
        <translation>Find programs</translation>
    </message>
    <message>
        <source>%1不存在!</source>
        <translation>%1 does not exist.</translation>
    </message>
    <message>
        <source>分類</source>
        <translation>Categories</translation>
    </message>
    <message>
        <source>找到的捷徑</source>
        <translation>Found shortcuts</translation>
    </message>
    <message>
        <source>%1 的捷徑</source>
        <extracomment>The list of the shortcuts of the category %1, as a screen reader calls it.</extracomment>
        <translation>Shortcuts in %1</translation>
    </message>
    <message>
        <source>捷徑</source>
        <translation>Shortcuts</translation>
    </message>
    <message>
        <source>分類：%1</source>
        <extracomment>The category of the program that is current among the found ones.</extracomment>
        <translation>Category: %1</translation>
    </message>
    <message>
        <source>最近使用</source>
        <extracomment>The list of the programs started most, as a screen reader calls it.</extracomment>
        <translation>Recently used</translation>
    </message>
</context>
<context>
    <name>TCatalogueWords</name>
    <message>
        <source>Cannot create %1</source>
        <translation>Cannot create %1</translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation>Update failed</translation>
    </message>
    <message>
        <source>VELMO 不會開啟它，以免更動磁碟以外的任何東西。請把它移走，以建立新的捷徑目錄</source>
        <translation>VELMO does not open it, so as to change nothing outside the drive. Move it away to make a new catalogue</translation>
    </message>
    <message>
        <source>資料夾 %1 是指向其他位置的連結。%2</source>
        <translation>The folder %1 is a link to another place. %2</translation>
    </message>
    <message>
        <source>捷徑目錄 %1 是指向其他檔案的連結。%2</source>
        <translation>The catalogue %1 is a link to another file. %2</translation>
    </message>
    <message>
        <source>捷徑目錄 %1 不是檔案。VELMO 無法開啟它：請把它移走</source>
        <translation>The catalogue %1 is not a file. VELMO cannot open it: move it away</translation>
    </message>
    <message>
        <source>檔案 %1 是其他程式的資料庫。VELMO 不會更動它：請把它移走，以建立新的捷徑目錄</source>
        <translation>The file %1 is another program&apos;s database. VELMO does not change it: move it away to make a new catalogue</translation>
    </message>
    <message>
        <source>磁碟 %1 已經不在了。請把它接回去，再重新啟動 VELMO：這次的變更沒有儲存</source>
        <translation>The drive %1 is gone. Plug it back in and start VELMO again: this change was not saved</translation>
    </message>
    <message>
        <source>%1 上的捷徑目錄是唯讀的：VELMO 可以顯示及啟動程式，但不能變更它們</source>
        <translation>The catalogue on %1 is read-only: VELMO can show and start programs but cannot change them</translation>
    </message>
    <message>
        <source>磁碟 %1 已滿：這次的變更沒有儲存。請騰出一些空間後再試一次</source>
        <translation>The drive %1 is full: this change was not saved. Free some space and try again</translation>
    </message>
    <message>
        <source>捷徑目錄 %1 已損壞。VELMO 不會更動它：請把它移走，以建立新的捷徑目錄，或用 SQLite 工具修復它的副本</source>
        <translation>The catalogue %1 is damaged. VELMO does not change it: move it away to make a new catalogue, or repair a copy of it with SQLite tools</translation>
    </message>
    <message>
        <source>捷徑目錄 %1 正由其他程式使用中。請關閉那個程式後再試一次</source>
        <translation>The catalogue %1 is in use by another program. Close that program and try again</translation>
    </message>
    <message>
        <source>無法讀取或寫入捷徑目錄 %1：磁碟 %2 可能故障了。請從中複製您需要的資料，並檢查這個磁碟</source>
        <translation>Cannot read or write the catalogue %1: the drive %2 may be failing. Copy what you need from it and check the drive</translation>
    </message>
    <message>
        <source>%1。

詳細資料：%2</source>
        <extracomment>%1 is what happened, %2 a few lines of the database engine&apos;s own words.</extracomment>
        <translation>%1.

Details: %2</translation>
    </message>
    <message>
        <source>捷徑目錄尚未開啟</source>
        <translation>The catalogue is not open yet</translation>
    </message>
    <message>
        <source>捷徑目錄已關閉：它所在的隨身碟正在移除</source>
        <translation>The catalogue is closed: its stick is being removed</translation>
    </message>
    <message>
        <source>無法開啟捷徑目錄 %1：%2</source>
        <translation>Cannot open the catalogue %1: %2</translation>
    </message>
    <message>
        <source>無法儲存 %1 的圖示</source>
        <translation>Cannot save the icon of %1</translation>
    </message>
</context>
<context>
    <name>TCategoryPictureNames</name>
    <message>
        <source>筆記型電腦</source>
        <translation>Laptop</translation>
    </message>
    <message>
        <source>螢幕</source>
        <translation>Monitor</translation>
    </message>
    <message>
        <source>網路</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>地球</source>
        <translation>Globe</translation>
    </message>
    <message>
        <source>資料夾</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>音符</source>
        <translation>Music notes</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>放大鏡</source>
        <translation>Magnifier</translation>
    </message>
    <message>
        <source>硬碟</source>
        <translation>Hard disk</translation>
    </message>
    <message>
        <source>光碟</source>
        <translation>Optical disc</translation>
    </message>
    <message>
        <source>隨身碟</source>
        <translation>USB stick</translation>
    </message>
    <message>
        <source>播放鍵</source>
        <translation>Play button</translation>
    </message>
    <message>
        <source>收納箱</source>
        <translation>Archive box</translation>
    </message>
    <message>
        <source>遊戲手把</source>
        <translation>Gamepad</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>試算表</source>
        <translation>Spreadsheet</translation>
    </message>
    <message>
        <source>長條圖</source>
        <translation>Bar chart</translation>
    </message>
    <message>
        <source>圖片</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>場記板</source>
        <translation>Clapperboard</translation>
    </message>
    <message>
        <source>對話泡泡</source>
        <translation>Speech bubbles</translation>
    </message>
    <message>
        <source>信封</source>
        <translation>Envelope</translation>
    </message>
    <message>
        <source>盾牌</source>
        <translation>Shield</translation>
    </message>
    <message>
        <source>鎖頭</source>
        <translation>Padlock</translation>
    </message>
    <message>
        <source>齒輪</source>
        <translation>Gear</translation>
    </message>
    <message>
        <source>星星</source>
        <translation>Star</translation>
    </message>
    <message>
        <source>愛心</source>
        <translation>Heart</translation>
    </message>
    <message>
        <source>房子</source>
        <translation>House</translation>
    </message>
    <message>
        <source>時鐘</source>
        <translation>Clock</translation>
    </message>
    <message>
        <source>月曆</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>書本</source>
        <translation>Book</translation>
    </message>
    <message>
        <source>程式碼</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>終端機</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>資料庫</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>雲朵</source>
        <translation>Cloud</translation>
    </message>
    <message>
        <source>下載</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>印表機</source>
        <translation>Printer</translation>
    </message>
    <message>
        <source>相機</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>電話</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>地圖</source>
        <translation>Map</translation>
    </message>
    <message>
        <source>計算機</source>
        <translation>Calculator</translation>
    </message>
    <message>
        <source>調色盤</source>
        <translation>Paint palette</translation>
    </message>
    <message>
        <source>人物</source>
        <translation>People</translation>
    </message>
    <message>
        <source>燒瓶</source>
        <translation>Flask</translation>
    </message>
    <message>
        <source>燈泡</source>
        <translation>Light bulb</translation>
    </message>
    <message>
        <source>拼圖</source>
        <translation>Puzzle piece</translation>
    </message>
</context>
<context>
    <name>TLaunchWords</name>
    <message>
        <source>找不到 %1</source>
        <translation>Cannot find %1</translation>
    </message>
    <message>
        <source>無法建立新的程序</source>
        <translation>Cannot create a new process</translation>
    </message>
    <message>
        <source>無法建立新的程序（%1）</source>
        <translation>Cannot create a new process (%1)</translation>
    </message>
    <message>
        <source>無法進入它的資料夾 %1（%2）</source>
        <translation>Cannot enter its folder %1 (%2)</translation>
    </message>
    <message>
        <source>系統拒絕執行它（%1）</source>
        <translation>The system refused to run it (%1)</translation>
    </message>
</context>
<context>
    <name>TLockWords</name>
    <message>
        <source>無法建立 %1：%2</source>
        <translation>cannot create %1: %2</translation>
    </message>
    <message>
        <source>%1 必須是您自己的資料夾，而且其他人都不能開啟</source>
        <translation>%1 must be your own folder that nobody else can open</translation>
    </message>
    <message>
        <source>它不是一般檔案</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>無法鎖定 %1：%2</source>
        <translation>Cannot lock %1: %2</translation>
    </message>
</context>
<context>
    <name>TMainActions</name>
    <message>
        <source>新增</source>
        <comment>a category</comment>
        <translation>New</translation>
    </message>
    <message>
        <source>新增分類</source>
        <translation>Add a category</translation>
    </message>
    <message>
        <source>移除</source>
        <comment>a category</comment>
        <translation>Remove</translation>
    </message>
    <message>
        <source>移除現用的選取分類</source>
        <translation>Remove the selected category</translation>
    </message>
    <message>
        <source>新增</source>
        <comment>a shortcut</comment>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>新增快速模式</source>
        <translation>Add a shortcut</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>修改快速模式</source>
        <translation>Edit the shortcut</translation>
    </message>
    <message>
        <source>移除</source>
        <comment>a shortcut</comment>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>移除快速模式，可以多選</source>
        <translation>Remove shortcuts (several can be selected)</translation>
    </message>
    <message>
        <source>物理移除</source>
        <extracomment>Removes the shortcuts and deletes their programs&apos; folders from the disk.</extracomment>
        <translation>Delete files</translation>
    </message>
    <message>
        <source>移除快速模式，並且移除套用程式所在目錄下所有檔案
慎用該功能</source>
        <translation>Remove shortcuts and delete every file in their programs&apos; folders from disk
Use with care</translation>
    </message>
    <message>
        <source>尋找</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>搜尋指定目錄下的可執行檔案，批次建立快速模式</source>
        <translation>Search a folder for programs and add shortcuts for them</translation>
    </message>
    <message>
        <source>重整</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>重整現用的選取的分類</source>
        <translation>Refresh the selected category</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>關於</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>顯示主視窗</source>
        <translation>Show main window</translation>
    </message>
    <message>
        <source>開啟資料夾</source>
        <translation>&amp;Open folder</translation>
    </message>
    <message>
        <source>修復遺失的路徑</source>
        <translation>Re&amp;pair missing paths</translation>
    </message>
    <message>
        <source>在本程式的磁碟上尋找遺失的程式，修復捷徑的路徑</source>
        <translation>Find missing programs on VELMO&apos;s drive and repair the shortcuts&apos; paths</translation>
    </message>
    <message>
        <source>安全移除隨身碟</source>
        <translation>Safely &amp;remove the stick</translation>
    </message>
    <message>
        <source>結束使用隨身碟的程式，卸載並移除本程式所在的隨身碟</source>
        <translation>End the programs that use the stick, then unmount and remove the stick VELMO runs from</translation>
    </message>
    <message>
        <source>工具列</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>移除分類</source>
        <translation>Remove a category</translation>
    </message>
    <message>
        <source>新增捷徑</source>
        <translation>Add a shortcut</translation>
    </message>
    <message>
        <source>移除捷徑</source>
        <translation>Remove shortcuts</translation>
    </message>
</context>
<context>
    <name>TMainMenus</name>
    <message>
        <source>選單列</source>
        <translation>Menu bar</translation>
    </message>
    <message>
        <source>檔案</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>離開</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>說明</source>
        <translation>&amp;Help</translation>
    </message>
</context>
<context>
    <name>TMessageWords</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>資訊</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>%1.</source>
        <extracomment>The standard error display: %1 is the message, without a full stop of its own.</extracomment>
        <translation>%1.</translation>
    </message>
</context>
<context>
    <name>TProgramStarts</name>
    <message>
        <source>正在啟動 %1…</source>
        <extracomment>In the status bar while a program starts; %1 is its name.</extracomment>
        <translation>Starting %1…</translation>
    </message>
</context>
<context>
    <name>TRelinkCommand</name>
    <message>
        <source>檢查花費太久，已提前停止：並非每個捷徑都檢查過。</source>
        <translation>The check took too long and stopped early: not every shortcut was checked.</translation>
    </message>
    <message numerus="yes">
        <source>已修復%n個捷徑的路徑。</source>
        <translation>
            <numerusform>Repaired the path of %n shortcut.</numerusform>
            <numerusform>Repaired the paths of %n shortcuts.</numerusform>
        </translation>
    </message>
    <message>
        <source>沒有可在本磁碟找到的遺失程式。</source>
        <translation>No missing programs were found on this drive.</translation>
    </message>
</context>
<context>
    <name>TRemovalWords</name>
    <message>
        <source>可以安全移除隨身碟</source>
        <translation>The stick can be safely removed</translation>
    </message>
    <message>
        <source>沒有移除隨身碟的權限。</source>
        <translation>You are not allowed to remove the stick.</translation>
    </message>
    <message>
        <source>無法連線到 udisks2，無法移除隨身碟。</source>
        <translation>Cannot reach udisks2, so the stick cannot be removed.</translation>
    </message>
    <message>
        <source>無法讀取隨身碟 %1：%2</source>
        <translation>Cannot read the stick %1: %2</translation>
    </message>
    <message>
        <source>找不到系統的 gdbus，無法移除隨身碟。</source>
        <translation>The system&apos;s gdbus is missing, so the stick cannot be removed.</translation>
    </message>
    <message>
        <source>無法離開隨身碟：%1</source>
        <translation>Cannot leave the stick: %1</translation>
    </message>
    <message>
        <source>無法關閉隨身碟上的檔案：%1</source>
        <translation>Cannot close the files on the stick: %1</translation>
    </message>
    <message>
        <source>無法啟動系統的 sh：%1</source>
        <translation>Cannot start the system&apos;s sh: %1</translation>
    </message>
    <message>
        <source>隨身碟仍有其他程式在使用，無法移除。</source>
        <translation>Other programs still use the stick, so it cannot be removed.</translation>
    </message>
    <message>
        <source>無法移除隨身碟：</source>
        <translation>Cannot remove the stick: </translation>
    </message>
    <message>
        <source>資料夾[%1]是檔案系統的根目錄</source>
        <translation>The folder &quot;%1&quot; is the root of the file system</translation>
    </message>
    <message>
        <source>資料夾[%1]是使用者的個人資料夾，或包含使用者的個人資料夾</source>
        <translation>The folder &quot;%1&quot; is or holds a user&apos;s home folder</translation>
    </message>
    <message>
        <source>資料夾[%1]包含VELMO程式或它的資料</source>
        <translation>The folder &quot;%1&quot; holds VELMO or its data</translation>
    </message>
    <message>
        <source>環境變數%1未定義或是空的，不能物理刪除資料夾[%2]！</source>
        <translation>The environment variable %1 is not set or is empty, so the folder &quot;%2&quot; cannot be deleted from disk.</translation>
    </message>
    <message>
        <source>資料夾[%1]不是絕對路徑</source>
        <translation>The folder &quot;%1&quot; is not an absolute path</translation>
    </message>
    <message>
        <source>資料夾[%1]不存在</source>
        <translation>The folder &quot;%1&quot; does not exist</translation>
    </message>
    <message>
        <source>資料夾[%1]實際上是磁碟[%2]以外的資料夾[%3]</source>
        <translation>The folder &quot;%1&quot; is really the folder &quot;%3&quot; outside the drive &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1，不能物理刪除！</source>
        <translation>%1, so it cannot be deleted from disk.</translation>
    </message>
</context>
<context>
    <name>TRestoreCommand</name>
    <message>
        <source>備份 %1 已損壞，無法還原</source>
        <translation>The backup of %1 is damaged and cannot be restored</translation>
    </message>
    <message>
        <source>要以 %1 的備份取代目前的捷徑目錄嗎？目前的捷徑目錄會先備份起來</source>
        <translation>Replace the current catalogue with the backup of %1? The current catalogue is backed up first</translation>
    </message>
    <message>
        <source>捷徑目錄 %1 已損壞。要以%3上 %2 的備份還原它嗎？損壞的檔案會保留為 %4</source>
        <extracomment>%1 is the catalogue&apos;s file, %2 the backup&apos;s time, %3 where it is (the stick or this computer), %4 the name the damaged file keeps.</extracomment>
        <translation>The catalogue %1 is damaged. Restore it from the backup of %2 on %3? The damaged file is kept as %4</translation>
    </message>
    <message>
        <source>還原目錄</source>
        <translation>Restore catalogue</translation>
    </message>
    <message>
        <source>正在讀取備份…</source>
        <translation>Reading the backups…</translation>
    </message>
    <message>
        <source>還原目錄…</source>
        <translation>Res&amp;tore catalogue…</translation>
    </message>
</context>
<context>
    <name>TSettingsWords</name>
    <message>
        <source>Failed to set data for &apos;%1&apos;: the folder &quot;%2&quot; cannot be made</source>
        <translation>Failed to set data for &apos;%1&apos;: the folder &quot;%2&quot; cannot be made</translation>
    </message>
    <message>
        <source>Failed to set data for &apos;%1&apos;: &quot;%2&quot; cannot be read; it is left as it was</source>
        <translation>Failed to set data for &apos;%1&apos;: &quot;%2&quot; cannot be read; it is left as it was</translation>
    </message>
    <message>
        <source>Failed to set data for &apos;%1&apos;: &quot;%2&quot; cannot be written (%3); it is left as it was</source>
        <translation>Failed to set data for &apos;%1&apos;: &quot;%2&quot; cannot be written (%3); it is left as it was</translation>
    </message>
    <message>
        <source>Failed to set data for &apos;%1&apos;</source>
        <translation>Failed to set data for &apos;%1&apos;</translation>
    </message>
    <message>
        <source>無法記住選擇的語言：本機的設定檔 %1 無法寫入</source>
        <translation>Cannot keep the chosen language: this computer&apos;s settings file %1 cannot be written</translation>
    </message>
    <message>
        <source>無法在登入時從「%1」啟動 VELMO：這個路徑含有換行或其他控制字元</source>
        <translation>Cannot start VELMO at login from &quot;%1&quot;: the path holds a line break or another control character</translation>
    </message>
    <message>
        <source>無法在登入時從「%1」啟動 VELMO：登入工作階段會誤讀這個路徑中的 %、\、$、`、&quot; 或 &apos;，而要放置指向它的連結的資料夾「%2」也含有其中一個</source>
        <translation>Cannot start VELMO at login from &quot;%1&quot;: the login session misreads %, \, $, `, &quot; or &apos; in this path, and the folder &quot;%2&quot; that would hold a link to it has one of them too</translation>
    </message>
    <message>
        <source>無法為登入工作階段保存 %1：它的值「%2」含有換行或其他控制字元</source>
        <translation>Cannot keep %1 for the login session: its value &quot;%2&quot; holds a line break or another control character</translation>
    </message>
    <message>
        <source>%removedrive% 只有這次執行時是 %1。%2。請在那裡騰出空間，或讓資料夾可以寫入，然後重新啟動 VELMO</source>
        <translation>%removedrive% is %1 for this run only. %2. Free some space there or make the folder writable, then start VELMO again</translation>
    </message>
    <message>
        <source>無法把這次執行的磁碟記在 %1：%2</source>
        <translation>Cannot record this run&apos;s drive in %1: %2</translation>
    </message>
    <message>
        <source>無法記住喚出 VELMO 的按鍵：本機的設定檔 %1 無法寫入</source>
        <translation>Cannot keep the key that shows VELMO: this machine&apos;s settings file %1 cannot be written</translation>
    </message>
    <message>
        <source>這個按鍵無法喚出 VELMO：請選一個按鍵加上 Ctrl、Alt、Shift 或 Super</source>
        <translation>This key cannot show VELMO: choose a key with Ctrl, Alt, Shift or Super</translation>
    </message>
    <message>
        <source>這個按鍵已由其他程式使用，請選另一個</source>
        <translation>Another program uses this key: choose another one</translation>
    </message>
    <message>
        <source>這個桌面不讓 VELMO 自己接收按鍵。請在桌面的鍵盤設定中，把按鍵指定給這個指令：%1</source>
        <extracomment>%1 is the command that brings VELMO forward, for the desktop&apos;s keyboard settings.</extracomment>
        <translation>This desktop does not pass keys on to VELMO. Bind a key to this command in the desktop&apos;s keyboard settings: %1</translation>
    </message>
    <message>
        <source>桌面沒有接受這個按鍵：請在桌面的設定中允許它，或選另一個</source>
        <translation>The desktop did not accept this key: allow it in the desktop&apos;s settings, or choose another one</translation>
    </message>
</context>
<context>
    <name>TShortCutListModel</name>
    <message>
        <source>程式遺失</source>
        <translation>Program missing</translation>
    </message>
</context>
<context>
    <name>TStartCheck</name>
    <message>
        <source>正在檢查隨身碟上的捷徑…</source>
        <translation>Checking the shortcuts on the stick…</translation>
    </message>
    <message>
        <source>本程式在 %1 執行，但 %removedrive% 指向 %2。要改用 %1 嗎？</source>
        <extracomment>%1 is the drive VELMO runs from, %2 the drive the variable %removedrive% names now.</extracomment>
        <translation>VELMO runs from %1, but %removedrive% points to %2. Use %1 instead?</translation>
    </message>
    <message numerus="yes">
        <source>VELMO 上次從 %1 執行，這次從 %2 執行。有 %n 個捷徑的程式在本磁碟的其他位置找到了，要修復遺失的路徑嗎？</source>
        <extracomment>%1 is the drive VELMO ran from last time, %2 the drive it runs from now.</extracomment>
        <translation>
            <numerusform>VELMO ran from %1 last time and runs from %2 now. The program of %n shortcut was found elsewhere on this drive. Repair its missing path?</numerusform>
            <numerusform>VELMO ran from %1 last time and runs from %2 now. The programs of %n shortcuts were found elsewhere on this drive. Repair their missing paths?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TStartWords</name>
    <message>
        <source>檔案比預期的短</source>
        <translation>the file is shorter than expected</translation>
    </message>
    <message>
        <source>%1；請把它複製到這部電腦上，並允許它在那裡執行</source>
        <extracomment>%1 is why the program cannot run from the drive.</extracomment>
        <translation>%1; copy it to this computer and allow it to run there</translation>
    </message>
    <message>
        <source>VELMO 無法得知自己是從哪個檔案啟動的：它經由動態載入器執行，而 %1 沒有指出它的程式檔案。請用它資料夾中的 velmo.sh 啟動 VELMO</source>
        <translation>VELMO cannot tell which file it was started from: it runs through the dynamic loader, and %1 does not name its program file. Start VELMO with velmo.sh in its folder</translation>
    </message>
    <message>
        <source>VELMO 無法在這個資料夾中執行：它的資料夾或檔案名稱不是有效的文字（UTF-8），所以 VELMO 會找不回它的捷徑目錄。請重新命名，或把 VELMO 移到名稱有效的資料夾</source>
        <translation>VELMO cannot run in this folder: the name of its folder or file is not valid text (UTF-8), so VELMO would not find its catalogue again. Rename it, or move VELMO to a folder with a valid name</translation>
    </message>
    <message>
        <source>無法啟動 %1：%2</source>
        <translation>Cannot start %1: %2</translation>
    </message>
    <message>
        <source>檔案不存在</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>參數中有一個引號沒有關閉</source>
        <translation>a quote in the parameters is not closed</translation>
    </message>
    <message>
        <source>沒有安裝 xdg-open（它用來開啟資料夾）</source>
        <translation>xdg-open, which opens folders, is not installed</translation>
    </message>
    <message>
        <source>沒有安裝 xdg-open（它用來開啟文件）</source>
        <translation>xdg-open, which opens documents, is not installed</translation>
    </message>
    <message>
        <source>它是 Windows 程式，而這部電腦沒有安裝用來啟動 Windows 程式的 Wine</source>
        <translation>it is a Windows program, and Wine, which starts Windows programs, is not installed on this computer</translation>
    </message>
    <message>
        <source>磁碟掛載時沒有執行程式的權限（noexec）；請不用「noexec」重新掛載它，才能從它啟動程式</source>
        <translation>the drive is mounted without the right to run programs (noexec); mount it again without &quot;noexec&quot; to start programs from it</translation>
    </message>
    <message>
        <source>它不是可以讀取的檔案</source>
        <translation>it is not a readable file</translation>
    </message>
    <message>
        <source>它的第一行超過「#!」行可以有的 %1 位元組</source>
        <translation>its first line is longer than the %1 bytes a &quot;#!&quot; line may have</translation>
    </message>
    <message>
        <source>它的第一行（「#!」）沒有指出要用哪個程式執行它</source>
        <translation>its first line (&quot;#!&quot;) does not name a program to run it</translation>
    </message>
    <message>
        <source>它的第一行（「#!」）不是文字（UTF-8）</source>
        <translation>its first line (&quot;#!&quot;) is not text (UTF-8)</translation>
    </message>
    <message>
        <source>它的第一行指出的程式 %1 沒有安裝，或不允許執行</source>
        <translation>the program %1 that its first line names is not installed or may not run</translation>
    </message>
    <message>
        <source>它太大，無法從記憶體中的副本執行（超過 %1 MiB）</source>
        <translation>it is too large to run from a copy in memory (over %1 MiB)</translation>
    </message>
    <message>
        <source>無法把它複製到記憶體中來執行（%1）</source>
        <translation>it cannot be copied into memory to run (%1)</translation>
    </message>
    <message>
        <source>它是舊式的 AppImage（ISO 9660），沒有執行權限位元就無法啟動</source>
        <translation>it is an old-style AppImage (ISO 9660), which cannot start without the execute permission bit</translation>
    </message>
    <message>
        <source>它是損壞的 AppImage：它的映像不是從 runtime 結束的地方開始</source>
        <translation>it is a damaged AppImage: its image does not start where the runtime ends</translation>
    </message>
    <message>
        <source>它已損壞，或不是這部電腦能執行的程式</source>
        <translation>it is damaged, or not a program this computer can run</translation>
    </message>
    <message>
        <source>這部電腦上沒有它需要的載入器 %1（這個程式可能是為另一種電腦製作的）</source>
        <translation>this computer lacks the loader %1 it needs (the program may be made for another kind of computer)</translation>
    </message>
</context>
<context>
    <name>TStatusPane</name>
    <message>
        <source>狀態列</source>
        <translation>Status bar</translation>
    </message>
</context>
<context>
    <name>TStickRemoval</name>
    <message>
        <source>無法連線到 udisks2，無法移除隨身碟。請確認系統的 udisks2 服務正在執行，或改從檔案管理員卸載隨身碟。</source>
        <translation>Cannot reach udisks2, so the stick cannot be removed. Check that the system&apos;s udisks2 service is running, or unmount the stick in the file manager.</translation>
    </message>
    <message>
        <source>正在尋找使用隨身碟的程式…</source>
        <translation>Looking for programs that use the stick…</translation>
    </message>
    <message>
        <source>正在結束使用隨身碟的程式…</source>
        <translation>Ending the programs that use the stick…</translation>
    </message>
    <message>
        <source>udisks2 不認得本程式所在的隨身碟 %1，無法移除。</source>
        <extracomment>%1 is the stick&apos;s device, such as /dev/sdb1.</extracomment>
        <translation>udisks2 does not know the stick %1 VELMO runs from, so it cannot be removed.</translation>
    </message>
    <message>
        <source>找不到本程式所在的隨身碟。</source>
        <translation>Cannot find the stick VELMO runs from.</translation>
    </message>
    <message>
        <source>安全移除隨身碟</source>
        <translation>Safely remove the stick</translation>
    </message>
</context>
<context>
    <name>TStickSettingsWords</name>
    <message>
        <source>設定存在隨身碟上</source>
        <translation>&amp;Settings on the stick</translation>
    </message>
    <message>
        <source>程式啟動時，把它的家目錄與設定放在它旁邊的「.home」與「.config」資料夾中，讓設定跟著隨身碟走</source>
        <translation>When the program starts, its home folder and settings are kept in the &quot;.home&quot; and &quot;.config&quot; folders beside it, so they travel with the stick</translation>
    </message>
    <message>
        <source>程式經由 Wine 啟動時，把 Wine 的設定（WINEPREFIX）放在它旁邊的「.wine」資料夾中，讓設定跟著隨身碟走</source>
        <translation>When the program starts through Wine, Wine&apos;s settings (WINEPREFIX) are kept in the &quot;.wine&quot; folder beside it, so they travel with the stick</translation>
    </message>
    <message>
        <source>無法建立資料夾 %1：%2</source>
        <extracomment>%1 is the folder, %2 why it could not be made.</extracomment>
        <translation>Cannot create the folder %1: %2</translation>
    </message>
    <message>
        <source>程式的設定資料夾沒有刪除，它們仍在：
%1
只要它們還在，程式啟動時就會使用它們；要停用，請自己移走或刪除它們。</source>
        <extracomment>%1 lists the folders, one a line.</extracomment>
        <translation>The program&apos;s settings folders were not deleted; they are still at:
%1
As long as they are there, the program uses them when it starts; to stop that, move or delete them yourself.</translation>
    </message>
    <message>
        <source>這個檔案不是能把設定存在隨身碟上的程式</source>
        <translation>this file is not a program that can keep its settings on the stick</translation>
    </message>
    <message>
        <source>隨身碟是唯讀的</source>
        <translation>the stick is read-only</translation>
    </message>
    <message>
        <source>隨身碟已滿</source>
        <translation>the stick is full</translation>
    </message>
    <message>
        <source>名稱比隨身碟允許的長；請把程式的檔案名稱改短</source>
        <translation>the name is longer than the stick allows; give the program&apos;s file a shorter name</translation>
    </message>
    <message>
        <source>那裡已經有同名的檔案或連結，而它不是隨身碟上的資料夾</source>
        <translation>a file or link of that name is already there, and it is not a folder on the stick</translation>
    </message>
    <message>
        <source>隨身碟的檔案系統（例如 FAT 或 exFAT）無法保存符號連結，而 Wine 的設定需要它們；請把程式放在 ext4 或 btrfs 等格式的磁碟上</source>
        <translation>the stick&apos;s filesystem (FAT or exFAT, for example) cannot hold symbolic links, which Wine&apos;s settings need; put the program on a drive formatted as ext4, btrfs or the like</translation>
    </message>
    <message>
        <source>它在隨身碟上的設定資料夾 %1 不能使用：%2</source>
        <extracomment>%1 is the folder, %2 why it cannot be used.</extracomment>
        <translation>its settings folder %1 on the stick cannot be used: %2</translation>
    </message>
    <message>
        <source>其中的 %1 指向隨身碟以外或不存在的地方，程式可能經由它改寫這台電腦上的檔案；請把它從資料夾中移走</source>
        <extracomment>%1 is the name of a file, folder or link in the settings folder.</extracomment>
        <translation>%1 in it leads off the stick or to nothing, so the program could change files of this computer through it; move it out of the folder</translation>
    </message>
    <message>
        <source>它有超過 %1 個項目，太多而無法逐一檢查它們是否指向隨身碟以外</source>
        <translation>it holds more than %1 entries, too many to check one by one whether they lead off the stick</translation>
    </message>
</context>
<context>
    <name>TStickWorkNote</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>隨身碟沒有回應。</source>
        <translation>The stick does not respond.</translation>
    </message>
</context>
<context>
    <name>TTrayMenu</name>
    <message>
        <source>启动VELMO主界面</source>
        <translation>Show VELMO&apos;s main window</translation>
    </message>
    <message>
        <source>最近使用</source>
        <translation>Recently used</translation>
    </message>
</context>
<context>
    <name>TfrmCrShortCutG</name>
    <message>
        <source>快速啟動分類</source>
        <translation>New category</translation>
    </message>
    <message>
        <source>分類名稱：</source>
        <translation>Category &amp;name:</translation>
    </message>
    <message>
        <source>請輸入</source>
        <translation>Enter a name</translation>
    </message>
    <message>
        <source>選取分類圖示 </source>
        <translation>Choose a category &amp;icon</translation>
    </message>
    <message>
        <source>新增</source>
        <comment>a category</comment>
        <translation>Add</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>请输入分类名称</source>
        <translation>Enter a category name.</translation>
    </message>
    <message>
        <source>已经存在的分类！</source>
        <translation>This category already exists.</translation>
    </message>
    <message>
        <source>分類圖示</source>
        <translation>Category icons</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>離開</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>velmo portable drive:%1</source>
        <extracomment>The window&apos;s title and the tray menu&apos;s first item; %1 names the drive of %removedrive%.</extracomment>
        <translation>velmo portable drive:%1</translation>
    </message>
    <message>
        <source>顯示 VELMO 並尋找程式</source>
        <translation>Show VELMO and find a program</translation>
    </message>
</context>
<context>
    <name>TfrmOption</name>
    <message>
        <source>autorun.sh 沒有建立：本程式的資料夾中沒有它要啟動的 %1。</source>
        <translation>autorun.sh was not created: VELMO&apos;s folder has no %1 for it to start.</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Cannot create file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Windows啟動時運行</source>
        <translation>Start VELMO at &amp;login</translation>
    </message>
    <message>
        <source>啟動時最小化到系統托盤</source>
        <translation>Start minimized to the &amp;tray</translation>
    </message>
    <message>
        <source>自動（依桌面的語言）</source>
        <translation>Automatic (the desktop&apos;s language)</translation>
    </message>
    <message>
        <source>語言：</source>
        <translation>Lan&amp;guage:</translation>
    </message>
    <message>
        <source>搬移介質</source>
        <translation>Removable drive</translation>
    </message>
    <message>
        <source>在磁碟機上生成autorun.inf檔案</source>
        <translation>&amp;Create autorun.inf on the drive</translation>
    </message>
    <message>
        <source>提示：不要在非搬移介質上生成autorun.inf</source>
        <translation>Tip: create autorun.inf on removable drives only</translation>
    </message>
    <message>
        <source>確定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>在磁碟機%1生成autorun.inf檔案</source>
        <extracomment>%1 is the folder the drive that holds VELMO is mounted at.</extracomment>
        <translation>&amp;Create autorun.inf on the drive %1</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. The program&apos;s path &quot;%2&quot; holds a line break or another control character</source>
        <translation>Cannot create file &quot;%1&quot;. The program&apos;s path &quot;%2&quot; holds a line break or another control character</translation>
    </message>
    <message>
        <source>文件autorun.inf在根目录创建</source>
        <translation>autorun.inf was created in the drive&apos;s root folder.</translation>
    </message>
    <message>
        <source>VELMO 下次啟動時會改用選擇的語言。</source>
        <translation>VELMO will use the chosen language from its next start.</translation>
    </message>
    <message>
        <source>%removedrive%</source>
        <translation>%&amp;removedrive%</translation>
    </message>
    <message>
        <source>清除最近使用的程式清單</source>
        <extracomment>Forgets which programs were started, so the tray&apos;s and the find box&apos;s list of the most used programs is empty again.</extracomment>
        <translation>Clear the recently &amp;used list</translation>
    </message>
    <message>
        <source>喚出 VELMO 的按鍵：</source>
        <translation>&amp;Key that shows VELMO:</translation>
    </message>
    <message>
        <source>喚出 VELMO 的按鍵</source>
        <translation>Key that shows VELMO</translation>
    </message>
</context>
<context>
    <name>TfrmRelink</name>
    <message>
        <source>修復遺失的路徑</source>
        <translation>Repair missing paths</translation>
    </message>
    <message>
        <source>要修復的捷徑</source>
        <translation>Shortcuts to repair</translation>
    </message>
    <message>
        <source>把 %1 改為 %2</source>
        <translation>Change %1 to %2</translation>
    </message>
    <message>
        <source>已略過的捷徑</source>
        <translation>Skipped shortcuts</translation>
    </message>
    <message>
        <source>%1 已有其他捷徑使用，略過 %2</source>
        <translation>Skipping %2: another shortcut already uses %1</translation>
    </message>
    <message>
        <source>修復</source>
        <translation>Repair</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>這些捷徑的程式在本磁碟找到了，勾選要改用新路徑的捷徑：</source>
        <translation>The programs of these shortcuts were found on this drive. Check the shortcuts that should use the new &amp;path:</translation>
    </message>
    <message>
        <source>這些路徑已有其他捷徑使用，以下捷徑略過：</source>
        <translation>Other shortcuts already use these paths, so these shortcuts are &amp;skipped:</translation>
    </message>
</context>
<context>
    <name>TfrmRestore</name>
    <message>
        <source>這台電腦（隨身碟 %1）</source>
        <extracomment>%1 names the other stick: its filesystem&apos;s UUID, or its label and size.</extracomment>
        <translation>this computer (stick %1)</translation>
    </message>
    <message>
        <source>無法讀取</source>
        <translation>cannot be read</translation>
    </message>
    <message>
        <source>還原目錄</source>
        <translation>Restore catalogue</translation>
    </message>
    <message>
        <source>備份</source>
        <translation>Backups</translation>
    </message>
    <message>
        <source>時間</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Where</translation>
    </message>
    <message>
        <source>分類</source>
        <translation>Categories</translation>
    </message>
    <message>
        <source>捷徑</source>
        <translation>Shortcuts</translation>
    </message>
    <message>
        <source>這個隨身碟的備份</source>
        <translation>Backups of this stick</translation>
    </message>
    <message>
        <source>其他隨身碟在這台電腦上的備份</source>
        <translation>Backups of other sticks on this computer</translation>
    </message>
    <message>
        <source>還原</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>選擇要還原的備份。目前的捷徑目錄會先備份起來：</source>
        <translation>Choose the backup to restore. The current catalogue is backed up first:</translation>
    </message>
    <message>
        <source>沒有備份</source>
        <translation>No backups</translation>
    </message>
</context>
<context>
    <name>TfrmSearch</name>
    <message>
        <source>檔案類型：</source>
        <translation>File &amp;type:</translation>
    </message>
    <message>
        <source>例：*portable*.exe</source>
        <translation>e.g. *portable*.exe</translation>
    </message>
    <message>
        <source>目錄：</source>
        <translation>&amp;Folder:</translation>
    </message>
    <message>
        <source>包括子目錄</source>
        <translation>Include &amp;subfolders</translation>
    </message>
    <message>
        <source>包括n級子目錄</source>
        <translation>Include &amp;n levels of subfolders</translation>
    </message>
    <message>
        <source>搜尋</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>確定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>请输入要查找的目录</source>
        <translation>Enter a folder to search.</translation>
    </message>
    <message>
        <source>子目錄層數</source>
        <translation>Levels of subfolders</translation>
    </message>
    <message>
        <source>選擇要搜尋的資料夾</source>
        <translation>Choose the folder to search</translation>
    </message>
</context>
<context>
    <name>TfrmShortCut</name>
    <message>
        <source>快速啟動</source>
        <translation>Shortcut</translation>
    </message>
    <message>
        <source>分類：</source>
        <translation>&amp;Category:</translation>
    </message>
    <message>
        <source>名稱：</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>程式：</source>
        <translation>&amp;Program:</translation>
    </message>
    <message>
        <source>瀏覽</source>
        <translation>&amp;Browse…</translation>
    </message>
    <message>
        <source>參數：</source>
        <translation>P&amp;arameters:</translation>
    </message>
    <message>
        <source>變量置換</source>
        <translation>Use &amp;variable</translation>
    </message>
    <message>
        <source>用變量%removedrive%置換盤符</source>
        <translation>Replace the drive with the variable %removedrive%</translation>
    </message>
    <message>
        <source>程式圖示</source>
        <translation>Program icon</translation>
    </message>
    <message>
        <source>確定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>新增快速啟動項目</source>
        <translation>New shortcut</translation>
    </message>
    <message>
        <source>修改快速启动项目</source>
        <translation>Edit shortcut</translation>
    </message>
    <message>
        <source>请先建立快速启动分类</source>
        <translation>Create a category first.</translation>
    </message>
    <message>
        <source>快速启动名称不能为空</source>
        <translation>The shortcut needs a name.</translation>
    </message>
    <message>
        <source>程序不能为空</source>
        <translation>The shortcut needs a program.</translation>
    </message>
    <message>
        <source>完整的程式路徑</source>
        <translation>Full program path</translation>
    </message>
</context>
<context>
    <name>TfrmStickHolders</name>
    <message>
        <source>%1（程序 %2，上列 Windows 程式需要它）</source>
        <extracomment>%1 is a program&apos;s name, %2 its process id.</extracomment>
        <translation>%1 (process %2, needed by the Windows programs above)</translation>
    </message>
    <message>
        <source>安全移除隨身碟</source>
        <translation>Safely remove the stick</translation>
    </message>
    <message>
        <source>使用隨身碟的程式</source>
        <translation>Programs using the stick</translation>
    </message>
    <message>
        <source>%1（程序 %2）</source>
        <translation>%1 (process %2)</translation>
    </message>
    <message>
        <source>結束這些程式</source>
        <translation>&amp;End these programs</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>下列程式正在使用隨身碟。結束這些程式後才能移除隨身碟，未儲存的資料會遺失：</source>
        <translation>These &amp;programs are using the stick. The stick can be removed only after they end; their unsaved work will be lost:</translation>
    </message>
</context>
</TS>
