<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>TAboutBox</name>
    <message>
        <source>關於</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>版本：</translation>
    </message>
    <message>
        <source>版權所有 © 2008 VELMO</source>
        <translation>版权所有 © 2008 VELMO</translation>
    </message>
    <message>
        <source>這是個免費軟體</source>
        <translation>这是一款免费软件</translation>
    </message>
    <message>
        <source>訪問我的部落格</source>
        <translation>访问我的博客(&amp;V)</translation>
    </message>
    <message>
        <source>關閉</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Version:%1</source>
        <extracomment>%1 is the program file&apos;s version, such as 1.0.0.0.</extracomment>
        <translation>版本：%1</translation>
    </message>
</context>
<context>
    <name>TBackupWords</name>
    <message>
        <source>無法寫入</source>
        <translation>无法写入</translation>
    </message>
    <message>
        <source>磁碟已滿</source>
        <translation>磁盘已满</translation>
    </message>
    <message>
        <source>捷徑目錄正由其他程式寫入</source>
        <translation>快捷方式目录正由其他程序写入</translation>
    </message>
    <message>
        <source>備份資料夾不是資料夾</source>
        <translation>备份文件夹不是文件夹</translation>
    </message>
    <message>
        <source>那就是被複製的捷徑目錄本身</source>
        <translation>那就是被复制的快捷方式目录本身</translation>
    </message>
    <message>
        <source>無法讀取備份</source>
        <translation>无法读取备份</translation>
    </message>
    <message>
        <source>捷徑目錄比 VELMO 會寫出的任何捷徑目錄都大，不做備份</source>
        <translation>快捷方式目录比 VELMO 会写出的任何快捷方式目录都大，不做备份</translation>
    </message>
    <message>
        <source>這台電腦留給備份的空間不夠，只備份在隨身碟上</source>
        <translation>这台电脑留给备份的空间不够，只备份在 U 盘上</translation>
    </message>
    <message>
        <source>隨身碟</source>
        <translation>U 盘</translation>
    </message>
    <message>
        <source>這台電腦</source>
        <translation>这台电脑</translation>
    </message>
    <message>
        <source>捷徑目錄沒有備份到%1：%2</source>
        <extracomment>%1 is where the backup was meant to go (the stick or this computer), %2 why it failed.</extracomment>
        <translation>快捷方式目录没有备份到%1：%2</translation>
    </message>
    <message>
        <source>無法寫入 %1：%2</source>
        <extracomment>%1 is the file, %2 why it could not be written.</extracomment>
        <translation>无法写入 %1：%2</translation>
    </message>
</context>
<context>
    <name>TBatchImport</name>
    <message numerus="yes">
        <source>另有%n個檔案或資料夾的名稱無法儲存，已略過。</source>
        <translation>
            <numerusform>另有 %n 个文件或文件夹的名称无法保存，已跳过。</numerusform>
        </translation>
    </message>
    <message>
        <source>以 %removedrive% 路徑儲存本磁碟上的程式</source>
        <extracomment>The check box under the question whether to import the programs found: programs on VELMO&apos;s own drive are stored with %removedrive% in place of the drive, and follow it.</extracomment>
        <translation>以 %removedrive% 路径保存本磁盘上的程序</translation>
    </message>
    <message>
        <source>已经存在的应用程序！</source>
        <translation>该程序的快捷方式已存在！</translation>
    </message>
    <message>
        <source>没有搜索到可执行文件</source>
        <translation>没有搜索到可执行文件</translation>
    </message>
    <message numerus="yes">
        <source>找到%n个可执行文件，要进行分类么？</source>
        <translation>
            <numerusform>找到 %n 个可执行文件，要将它们加入分类吗？</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>正在处理%1/%n个文件</source>
        <extracomment>Progress of the import: %1 is the program being offered, %n how many were found.</extracomment>
        <translation>
            <numerusform>正在处理第 %1/%n 个文件</numerusform>
        </translation>
    </message>
    <message>
        <source>批量处理文件结束。</source>
        <translation>批量处理文件完成。</translation>
    </message>
</context>
<context>
    <name>TCatalogueCommands</name>
    <message>
        <source>确定删除目录%1?</source>
        <translation>确定删除文件夹[%1]？</translation>
    </message>
    <message>
        <source>删除目录[%1]失败！</source>
        <translation>删除文件夹[%1]失败！</translation>
    </message>
    <message>
        <source>确定要删除分类[%1]</source>
        <translation>确定要移除分类[%1]吗？</translation>
    </message>
    <message>
        <source> 确定删除选中的快速启动项目？</source>
        <translation>确定移除选中的快捷方式？</translation>
    </message>
    <message>
        <source> 确定物理删除选中的快速启动项目？物理删除将删除应用程序所在目录所有文件！</source>
        <translation>确定移除选中的快捷方式并从磁盘删除其程序？这将删除程序所在文件夹中的所有文件！</translation>
    </message>
</context>
<context>
    <name>TCatalogueTransfer</name>
    <message>
        <source>捷徑目錄 (*.db)</source>
        <translation>快捷方式目录 (*.db)</translation>
    </message>
    <message>
        <source>它不是檔案：連結、資料夾及裝置不會被讀取</source>
        <translation>它不是文件：不会读取链接、文件夹和设备</translation>
    </message>
    <message>
        <source>它有一項變更尚未完成（%1 在它旁邊）。請先在它所在的隨身碟上啟動一次 VELMO</source>
        <translation>它有一项更改尚未完成（%1 在它旁边）。请先在它所在的 U 盘上启动一次 VELMO</translation>
    </message>
    <message>
        <source>它不是 SQLite 資料庫</source>
        <translation>它不是 SQLite 数据库</translation>
    </message>
    <message>
        <source>它已損壞</source>
        <translation>它已损坏</translation>
    </message>
    <message>
        <source>它不是 VELMO 的捷徑目錄：缺少 %1</source>
        <translation>它不是 VELMO 的快捷方式目录：缺少 %1</translation>
    </message>
    <message>
        <source>它的分類超過 %1 個或捷徑超過 %2 個，不是 VELMO 的捷徑目錄</source>
        <translation>它的分类超过 %1 个或快捷方式超过 %2 个，不是 VELMO 的快捷方式目录</translation>
    </message>
    <message>
        <source>它超過 %1 MiB，比一次合併能讀取的還大</source>
        <translation>它超过 %1 MiB，比一次合并能读取的还大</translation>
    </message>
    <message>
        <source>合併它會新增超過 %1 MiB，或使目前的捷徑目錄超過 %2 MiB</source>
        <extracomment>%1 is the most one merge adds, %2 the largest catalogue that is backed up, in MiB.</extracomment>
        <translation>合并它会新增超过 %1 MiB，或使当前的快捷方式目录超过 %2 MiB</translation>
    </message>
    <message>
        <source>它就是目前開啟的捷徑目錄</source>
        <translation>它就是当前打开的快捷方式目录</translation>
    </message>
    <message>
        <source>無法讀取它：它所在的磁碟可能故障了</source>
        <translation>无法读取它：它所在的磁盘可能出故障了</translation>
    </message>
    <message>
        <source>匯出目錄…</source>
        <translation>导出目录(&amp;E)…</translation>
    </message>
    <message>
        <source>合併目錄…</source>
        <translation>合并目录(&amp;M)…</translation>
    </message>
    <message>
        <source>已將捷徑目錄匯出到 %1</source>
        <translation>已将快捷方式目录导出到 %1</translation>
    </message>
    <message>
        <source>無法將捷徑目錄匯出到 %1：那個磁碟是唯讀的。請選擇其他位置。</source>
        <translation>无法将快捷方式目录导出到 %1：该磁盘是只读的。请选择其他位置。</translation>
    </message>
    <message>
        <source>無法將捷徑目錄匯出到 %1：磁碟已滿。請騰出一些空間，或選擇其他位置。</source>
        <translation>无法将快捷方式目录导出到 %1：磁盘已满。请腾出一些空间，或选择其他位置。</translation>
    </message>
    <message>
        <source>無法將捷徑目錄匯出到 %1：%2</source>
        <extracomment>%1 is the file chosen, %2 the system&apos;s own words for why it could not be written.</extracomment>
        <translation>无法将快捷方式目录导出到 %1：%2</translation>
    </message>
    <message>
        <source>無法合併 %1：%2。目前的捷徑目錄沒有任何變更。</source>
        <extracomment>%1 is the other catalogue&apos;s file, %2 why it is not merged. Nothing was changed.</extracomment>
        <translation>无法合并 %1：%2。当前的快捷方式目录没有任何更改。</translation>
    </message>
    <message>
        <source>已合併 %1。</source>
        <translation>已合并 %1。</translation>
    </message>
    <message numerus="yes">
        <source>新增的分類：%n 個</source>
        <translation>
            <numerusform>新增的分类：%n 个</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>新增的捷徑：%n 個</source>
        <translation>
            <numerusform>新增的快捷方式：%n 个</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已經存在而略過的分類：%n 個</source>
        <translation>
            <numerusform>已经存在而跳过的分类：%n 个</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已經存在而略過的捷徑：%n 個</source>
        <translation>
            <numerusform>已经存在而跳过的快捷方式：%n 个</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>無法讀取而略過的分類：%n 個</source>
        <translation>
            <numerusform>无法读取而跳过的分类：%n 个</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>無法讀取而略過的捷徑：%n 個</source>
        <translation>
            <numerusform>无法读取而跳过的快捷方式：%n 个</numerusform>
        </translation>
    </message>
    <message>
        <source>它不是 VELMO 的捷徑目錄</source>
        <translation>它不是 VELMO 的快捷方式目录</translation>
    </message>
    <message>
        <source>無法將捷徑目錄匯出到 %1：那就是捷徑目錄本身。請選擇其他位置。</source>
        <translation>无法将快捷方式目录导出到 %1：那就是快捷方式目录本身。请选择其他位置。</translation>
    </message>
</context>
<context>
    <name>TCatalogueView</name>
    <message numerus="yes">
        <source>找到%n個程式</source>
        <extracomment>How many shortcuts of all categories match the find box&apos;s text.</extracomment>
        <translation>
            <numerusform>找到 %n 个程序</numerusform>
        </translation>
    </message>
    <message>
        <source>輸入名稱尋找程式</source>
        <translation>输入名称查找程序</translation>
    </message>
    <message>
        <source>尋找程式</source>
        <translation>查找程序</translation>
    </message>
    <message>
        <source>%1不存在!</source>
        <translation>%1 不存在！</translation>
    </message>
    <message>
        <source>分類</source>
        <translation>分类</translation>
    </message>
    <message>
        <source>找到的捷徑</source>
        <translation>找到的快捷方式</translation>
    </message>
    <message>
        <source>%1 的捷徑</source>
        <extracomment>The list of the shortcuts of the category %1, as a screen reader calls it.</extracomment>
        <translation>%1 的快捷方式</translation>
    </message>
    <message>
        <source>捷徑</source>
        <translation>快捷方式</translation>
    </message>
    <message>
        <source>分類：%1</source>
        <extracomment>The category of the program that is current among the found ones.</extracomment>
        <translation>分类：%1</translation>
    </message>
    <message>
        <source>最近使用</source>
        <extracomment>The list of the programs started most, as a screen reader calls it.</extracomment>
        <translation>最近使用</translation>
    </message>
</context>
<context>
    <name>TCatalogueWords</name>
    <message>
        <source>Cannot create %1</source>
        <translation>无法创建 %1</translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation>更新失败</translation>
    </message>
    <message>
        <source>VELMO 不會開啟它，以免更動磁碟以外的任何東西。請把它移走，以建立新的捷徑目錄</source>
        <translation>VELMO 不会打开它，以免改动磁盘以外的任何内容。请将它移走，以便创建新的快捷方式目录</translation>
    </message>
    <message>
        <source>資料夾 %1 是指向其他位置的連結。%2</source>
        <translation>文件夹 %1 是指向其他位置的链接。%2</translation>
    </message>
    <message>
        <source>捷徑目錄 %1 是指向其他檔案的連結。%2</source>
        <translation>快捷方式目录 %1 是指向其他文件的链接。%2</translation>
    </message>
    <message>
        <source>捷徑目錄 %1 不是檔案。VELMO 無法開啟它：請把它移走</source>
        <translation>快捷方式目录 %1 不是文件。VELMO 无法打开它：请将它移走</translation>
    </message>
    <message>
        <source>檔案 %1 是其他程式的資料庫。VELMO 不會更動它：請把它移走，以建立新的捷徑目錄</source>
        <translation>文件 %1 是其他程序的数据库。VELMO 不会改动它：请将它移走，以便创建新的快捷方式目录</translation>
    </message>
    <message>
        <source>磁碟 %1 已經不在了。請把它接回去，再重新啟動 VELMO：這次的變更沒有儲存</source>
        <translation>磁盘 %1 已不存在。请重新连接它，再重新启动 VELMO：本次更改未保存</translation>
    </message>
    <message>
        <source>%1 上的捷徑目錄是唯讀的：VELMO 可以顯示及啟動程式，但不能變更它們</source>
        <translation>%1 上的快捷方式目录是只读的：VELMO 可以显示和启动程序，但不能更改它们</translation>
    </message>
    <message>
        <source>磁碟 %1 已滿：這次的變更沒有儲存。請騰出一些空間後再試一次</source>
        <translation>磁盘 %1 已满：本次更改未保存。请腾出一些空间后重试</translation>
    </message>
    <message>
        <source>捷徑目錄 %1 已損壞。VELMO 不會更動它：請把它移走，以建立新的捷徑目錄，或用 SQLite 工具修復它的副本</source>
        <translation>快捷方式目录 %1 已损坏。VELMO 不会改动它：请将它移走，以便创建新的快捷方式目录，或用 SQLite 工具修复它的副本</translation>
    </message>
    <message>
        <source>捷徑目錄 %1 正由其他程式使用中。請關閉那個程式後再試一次</source>
        <translation>快捷方式目录 %1 正被其他程序使用。请关闭该程序后重试</translation>
    </message>
    <message>
        <source>無法讀取或寫入捷徑目錄 %1：磁碟 %2 可能故障了。請從中複製您需要的資料，並檢查這個磁碟</source>
        <translation>无法读取或写入快捷方式目录 %1：磁盘 %2 可能出现了故障。请从中复制您需要的数据，并检查该磁盘</translation>
    </message>
    <message>
        <source>%1。

詳細資料：%2</source>
        <extracomment>%1 is what happened, %2 a few lines of the database engine&apos;s own words.</extracomment>
        <translation>%1。

详细信息：%2</translation>
    </message>
    <message>
        <source>捷徑目錄尚未開啟</source>
        <translation>快捷方式目录尚未打开</translation>
    </message>
    <message>
        <source>捷徑目錄已關閉：它所在的隨身碟正在移除</source>
        <translation>快捷方式目录已关闭：它所在的 U 盘正在弹出</translation>
    </message>
    <message>
        <source>無法開啟捷徑目錄 %1：%2</source>
        <translation>无法打开快捷方式目录 %1：%2</translation>
    </message>
    <message>
        <source>無法儲存 %1 的圖示</source>
        <translation>无法保存 %1 的图标</translation>
    </message>
</context>
<context>
    <name>TCategoryPictureNames</name>
    <message>
        <source>筆記型電腦</source>
        <translation>笔记本电脑</translation>
    </message>
    <message>
        <source>螢幕</source>
        <translation>显示器</translation>
    </message>
    <message>
        <source>網路</source>
        <translation>网络</translation>
    </message>
    <message>
        <source>地球</source>
        <translation>地球</translation>
    </message>
    <message>
        <source>資料夾</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>音符</source>
        <translation>音符</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>放大鏡</source>
        <translation>放大镜</translation>
    </message>
    <message>
        <source>硬碟</source>
        <translation>硬盘</translation>
    </message>
    <message>
        <source>光碟</source>
        <translation>光盘</translation>
    </message>
    <message>
        <source>隨身碟</source>
        <translation>U 盘</translation>
    </message>
    <message>
        <source>播放鍵</source>
        <translation>播放键</translation>
    </message>
    <message>
        <source>收納箱</source>
        <translation>收纳箱</translation>
    </message>
    <message>
        <source>遊戲手把</source>
        <translation>游戏手柄</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>文档</translation>
    </message>
    <message>
        <source>試算表</source>
        <translation>电子表格</translation>
    </message>
    <message>
        <source>長條圖</source>
        <translation>柱状图</translation>
    </message>
    <message>
        <source>圖片</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>場記板</source>
        <translation>场记板</translation>
    </message>
    <message>
        <source>對話泡泡</source>
        <translation>对话气泡</translation>
    </message>
    <message>
        <source>信封</source>
        <translation>信封</translation>
    </message>
    <message>
        <source>盾牌</source>
        <translation>盾牌</translation>
    </message>
    <message>
        <source>鎖頭</source>
        <translation>挂锁</translation>
    </message>
    <message>
        <source>齒輪</source>
        <translation>齿轮</translation>
    </message>
    <message>
        <source>星星</source>
        <translation>星星</translation>
    </message>
    <message>
        <source>愛心</source>
        <translation>爱心</translation>
    </message>
    <message>
        <source>房子</source>
        <translation>房子</translation>
    </message>
    <message>
        <source>時鐘</source>
        <translation>时钟</translation>
    </message>
    <message>
        <source>月曆</source>
        <translation>日历</translation>
    </message>
    <message>
        <source>書本</source>
        <translation>书本</translation>
    </message>
    <message>
        <source>程式碼</source>
        <translation>代码</translation>
    </message>
    <message>
        <source>終端機</source>
        <translation>终端</translation>
    </message>
    <message>
        <source>資料庫</source>
        <translation>数据库</translation>
    </message>
    <message>
        <source>雲朵</source>
        <translation>云朵</translation>
    </message>
    <message>
        <source>下載</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>印表機</source>
        <translation>打印机</translation>
    </message>
    <message>
        <source>相機</source>
        <translation>相机</translation>
    </message>
    <message>
        <source>電話</source>
        <translation>电话</translation>
    </message>
    <message>
        <source>地圖</source>
        <translation>地图</translation>
    </message>
    <message>
        <source>計算機</source>
        <translation>计算器</translation>
    </message>
    <message>
        <source>調色盤</source>
        <translation>调色板</translation>
    </message>
    <message>
        <source>人物</source>
        <translation>人物</translation>
    </message>
    <message>
        <source>燒瓶</source>
        <translation>烧瓶</translation>
    </message>
    <message>
        <source>燈泡</source>
        <translation>灯泡</translation>
    </message>
    <message>
        <source>拼圖</source>
        <translation>拼图</translation>
    </message>
</context>
<context>
    <name>TLaunchWords</name>
    <message>
        <source>找不到 %1</source>
        <translation>找不到 %1</translation>
    </message>
    <message>
        <source>無法建立新的程序</source>
        <translation>无法创建新进程</translation>
    </message>
    <message>
        <source>無法建立新的程序（%1）</source>
        <translation>无法创建新进程（%1）</translation>
    </message>
    <message>
        <source>無法進入它的資料夾 %1（%2）</source>
        <translation>无法进入它的文件夹 %1（%2）</translation>
    </message>
    <message>
        <source>系統拒絕執行它（%1）</source>
        <translation>系统拒绝运行它（%1）</translation>
    </message>
</context>
<context>
    <name>TLockWords</name>
    <message>
        <source>無法建立 %1：%2</source>
        <translation>无法创建 %1：%2</translation>
    </message>
    <message>
        <source>%1 必須是您自己的資料夾，而且其他人都不能開啟</source>
        <translation>%1 必须是您自己的文件夹，并且其他人都不能打开</translation>
    </message>
    <message>
        <source>它不是一般檔案</source>
        <translation>它不是普通文件</translation>
    </message>
    <message>
        <source>無法鎖定 %1：%2</source>
        <translation>无法锁定 %1：%2</translation>
    </message>
</context>
<context>
    <name>TMainActions</name>
    <message>
        <source>新增</source>
        <comment>a category</comment>
        <translation>新建</translation>
    </message>
    <message>
        <source>新增分類</source>
        <translation>新建分类</translation>
    </message>
    <message>
        <source>移除</source>
        <comment>a category</comment>
        <translation>移除</translation>
    </message>
    <message>
        <source>移除現用的選取分類</source>
        <translation>移除当前选中的分类</translation>
    </message>
    <message>
        <source>新增</source>
        <comment>a shortcut</comment>
        <translation>新建(&amp;N)</translation>
    </message>
    <message>
        <source>新增快速模式</source>
        <translation>新建快捷方式</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>修改(&amp;E)</translation>
    </message>
    <message>
        <source>修改快速模式</source>
        <translation>修改快捷方式</translation>
    </message>
    <message>
        <source>移除</source>
        <comment>a shortcut</comment>
        <translation>移除(&amp;R)</translation>
    </message>
    <message>
        <source>移除快速模式，可以多選</source>
        <translation>移除快捷方式，可多选</translation>
    </message>
    <message>
        <source>物理移除</source>
        <extracomment>Removes the shortcuts and deletes their programs&apos; folders from the disk.</extracomment>
        <translation>从磁盘删除</translation>
    </message>
    <message>
        <source>移除快速模式，並且移除套用程式所在目錄下所有檔案
慎用該功能</source>
        <translation>移除快捷方式，并删除程序所在文件夹中的所有文件
请慎用此功能</translation>
    </message>
    <message>
        <source>尋找</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>搜尋指定目錄下的可執行檔案，批次建立快速模式</source>
        <translation>搜索指定文件夹中的可执行文件，批量创建快捷方式</translation>
    </message>
    <message>
        <source>重整</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>重整現用的選取的分類</source>
        <translation>刷新当前选中的分类</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>设置(&amp;O)</translation>
    </message>
    <message>
        <source>關於</source>
        <translation>关于(&amp;A)</translation>
    </message>
    <message>
        <source>顯示主視窗</source>
        <translation>显示主窗口</translation>
    </message>
    <message>
        <source>開啟資料夾</source>
        <translation>打开文件夹(&amp;O)</translation>
    </message>
    <message>
        <source>修復遺失的路徑</source>
        <translation>修复丢失的路径(&amp;P)</translation>
    </message>
    <message>
        <source>在本程式的磁碟上尋找遺失的程式，修復捷徑的路徑</source>
        <translation>在本程序所在的磁盘上搜索丢失的程序，修复快捷方式的路径</translation>
    </message>
    <message>
        <source>安全移除隨身碟</source>
        <translation>安全弹出 U 盘(&amp;R)</translation>
    </message>
    <message>
        <source>結束使用隨身碟的程式，卸載並移除本程式所在的隨身碟</source>
        <translation>结束使用 U 盘的程序，卸载并弹出本程序所在的 U 盘</translation>
    </message>
    <message>
        <source>工具列</source>
        <translation>工具栏</translation>
    </message>
    <message>
        <source>移除分類</source>
        <translation>移除分类</translation>
    </message>
    <message>
        <source>新增捷徑</source>
        <translation>新建快捷方式</translation>
    </message>
    <message>
        <source>移除捷徑</source>
        <translation>移除快捷方式</translation>
    </message>
</context>
<context>
    <name>TMainMenus</name>
    <message>
        <source>選單列</source>
        <translation>菜单栏</translation>
    </message>
    <message>
        <source>檔案</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>離開</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <source>說明</source>
        <translation>帮助(&amp;H)</translation>
    </message>
</context>
<context>
    <name>TMessageWords</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>資訊</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>%1.</source>
        <extracomment>The standard error display: %1 is the message, without a full stop of its own.</extracomment>
        <translation>%1。</translation>
    </message>
</context>
<context>
    <name>TProgramStarts</name>
    <message>
        <source>正在啟動 %1…</source>
        <extracomment>In the status bar while a program starts; %1 is its name.</extracomment>
        <translation>正在启动 %1…</translation>
    </message>
</context>
<context>
    <name>TRelinkCommand</name>
    <message>
        <source>檢查花費太久，已提前停止：並非每個捷徑都檢查過。</source>
        <translation>检查耗时过长，已提前停止：并非所有快捷方式都已检查。</translation>
    </message>
    <message numerus="yes">
        <source>已修復%n個捷徑的路徑。</source>
        <translation>
            <numerusform>已修复 %n 个快捷方式的路径。</numerusform>
        </translation>
    </message>
    <message>
        <source>沒有可在本磁碟找到的遺失程式。</source>
        <translation>没有在本磁盘上找到任何丢失的程序。</translation>
    </message>
</context>
<context>
    <name>TRemovalWords</name>
    <message>
        <source>可以安全移除隨身碟</source>
        <translation>可以安全弹出 U 盘</translation>
    </message>
    <message>
        <source>沒有移除隨身碟的權限。</source>
        <translation>没有弹出 U 盘的权限。</translation>
    </message>
    <message>
        <source>無法連線到 udisks2，無法移除隨身碟。</source>
        <translation>无法连接到 udisks2，无法弹出 U 盘。</translation>
    </message>
    <message>
        <source>無法讀取隨身碟 %1：%2</source>
        <translation>无法读取 U 盘 %1：%2</translation>
    </message>
    <message>
        <source>找不到系統的 gdbus，無法移除隨身碟。</source>
        <translation>找不到系统的 gdbus，无法弹出 U 盘。</translation>
    </message>
    <message>
        <source>無法離開隨身碟：%1</source>
        <translation>无法离开 U 盘：%1</translation>
    </message>
    <message>
        <source>無法關閉隨身碟上的檔案：%1</source>
        <translation>无法关闭 U 盘上的文件：%1</translation>
    </message>
    <message>
        <source>無法啟動系統的 sh：%1</source>
        <translation>无法启动系统的 sh：%1</translation>
    </message>
    <message>
        <source>隨身碟仍有其他程式在使用，無法移除。</source>
        <translation>U 盘仍被其他程序使用，无法弹出。</translation>
    </message>
    <message>
        <source>無法移除隨身碟：</source>
        <translation>无法弹出 U 盘：</translation>
    </message>
    <message>
        <source>資料夾[%1]是檔案系統的根目錄</source>
        <translation>文件夹[%1]是文件系统的根目录</translation>
    </message>
    <message>
        <source>資料夾[%1]是使用者的個人資料夾，或包含使用者的個人資料夾</source>
        <translation>文件夹[%1]是用户的主文件夹，或包含用户的主文件夹</translation>
    </message>
    <message>
        <source>資料夾[%1]包含VELMO程式或它的資料</source>
        <translation>文件夹[%1]包含 VELMO 程序或它的数据</translation>
    </message>
    <message>
        <source>環境變數%1未定義或是空的，不能物理刪除資料夾[%2]！</source>
        <translation>环境变量 %1 未定义或为空，不能从磁盘删除文件夹[%2]！</translation>
    </message>
    <message>
        <source>資料夾[%1]不是絕對路徑</source>
        <translation>文件夹[%1]不是绝对路径</translation>
    </message>
    <message>
        <source>資料夾[%1]不存在</source>
        <translation>文件夹[%1]不存在</translation>
    </message>
    <message>
        <source>資料夾[%1]實際上是磁碟[%2]以外的資料夾[%3]</source>
        <translation>文件夹[%1]实际上是磁盘[%2]以外的文件夹[%3]</translation>
    </message>
    <message>
        <source>%1，不能物理刪除！</source>
        <translation>%1，不能从磁盘删除！</translation>
    </message>
</context>
<context>
    <name>TRestoreCommand</name>
    <message>
        <source>備份 %1 已損壞，無法還原</source>
        <translation>%1 的备份已损坏，无法还原</translation>
    </message>
    <message>
        <source>要以 %1 的備份取代目前的捷徑目錄嗎？目前的捷徑目錄會先備份起來</source>
        <translation>要用 %1 的备份替换当前的快捷方式目录吗？当前的快捷方式目录会先备份起来</translation>
    </message>
    <message>
        <source>捷徑目錄 %1 已損壞。要以%3上 %2 的備份還原它嗎？損壞的檔案會保留為 %4</source>
        <extracomment>%1 is the catalogue&apos;s file, %2 the backup&apos;s time, %3 where it is (the stick or this computer), %4 the name the damaged file keeps.</extracomment>
        <translation>快捷方式目录 %1 已损坏。要用%3上 %2 的备份还原它吗？损坏的文件会保留为 %4</translation>
    </message>
    <message>
        <source>還原目錄</source>
        <translation>还原目录</translation>
    </message>
    <message>
        <source>正在讀取備份…</source>
        <translation>正在读取备份…</translation>
    </message>
    <message>
        <source>還原目錄…</source>
        <translation>还原目录(&amp;T)…</translation>
    </message>
</context>
<context>
    <name>TSettingsWords</name>
    <message>
        <source>Failed to set data for &apos;%1&apos;: the folder &quot;%2&quot; cannot be made</source>
        <translation>无法写入“%1”的数据：无法创建文件夹“%2”</translation>
    </message>
    <message>
        <source>Failed to set data for &apos;%1&apos;: &quot;%2&quot; cannot be read; it is left as it was</source>
        <translation>无法写入“%1”的数据：无法读取“%2”，该文件未作改动</translation>
    </message>
    <message>
        <source>Failed to set data for &apos;%1&apos;: &quot;%2&quot; cannot be written (%3); it is left as it was</source>
        <translation>无法写入“%1”的数据：无法写入“%2”（%3），该文件未作改动</translation>
    </message>
    <message>
        <source>Failed to set data for &apos;%1&apos;</source>
        <translation>无法写入“%1”的数据</translation>
    </message>
    <message>
        <source>無法記住選擇的語言：本機的設定檔 %1 無法寫入</source>
        <translation>无法记住所选的语言：本机的设置文件 %1 无法写入</translation>
    </message>
    <message>
        <source>無法在登入時從「%1」啟動 VELMO：這個路徑含有換行或其他控制字元</source>
        <translation>无法在登录时从“%1”启动 VELMO：该路径含有换行符或其他控制字符</translation>
    </message>
    <message>
        <source>無法在登入時從「%1」啟動 VELMO：登入工作階段會誤讀這個路徑中的 %、\、$、`、&quot; 或 &apos;，而要放置指向它的連結的資料夾「%2」也含有其中一個</source>
        <translation>无法在登录时从“%1”启动 VELMO：登录会话会误读该路径中的 %、\、$、`、&quot; 或 &apos;，而要放置指向它的链接的文件夹“%2”也含有其中之一</translation>
    </message>
    <message>
        <source>無法為登入工作階段保存 %1：它的值「%2」含有換行或其他控制字元</source>
        <translation>无法为登录会话保存 %1：它的值“%2”含有换行符或其他控制字符</translation>
    </message>
    <message>
        <source>%removedrive% 只有這次執行時是 %1。%2。請在那裡騰出空間，或讓資料夾可以寫入，然後重新啟動 VELMO</source>
        <translation>%removedrive% 仅在本次运行时为 %1。%2。请在那里腾出空间，或让文件夹可以写入，然后重新启动 VELMO</translation>
    </message>
    <message>
        <source>無法把這次執行的磁碟記在 %1：%2</source>
        <translation>无法将本次运行的磁盘记录到 %1：%2</translation>
    </message>
    <message>
        <source>無法記住喚出 VELMO 的按鍵：本機的設定檔 %1 無法寫入</source>
        <translation>无法记住唤出 VELMO 的快捷键：本机的设置文件 %1 无法写入</translation>
    </message>
    <message>
        <source>這個按鍵無法喚出 VELMO：請選一個按鍵加上 Ctrl、Alt、Shift 或 Super</source>
        <translation>这个快捷键无法唤出 VELMO：请选择一个按键并加上 Ctrl、Alt、Shift 或 Super</translation>
    </message>
    <message>
        <source>這個按鍵已由其他程式使用，請選另一個</source>
        <translation>这个快捷键已被其他程序使用，请选择另一个</translation>
    </message>
    <message>
        <source>這個桌面不讓 VELMO 自己接收按鍵。請在桌面的鍵盤設定中，把按鍵指定給這個指令：%1</source>
        <extracomment>%1 is the command that brings VELMO forward, for the desktop&apos;s keyboard settings.</extracomment>
        <translation>这个桌面不让 VELMO 自己接收按键。请在桌面的键盘设置中，把快捷键指定给这个命令：%1</translation>
    </message>
    <message>
        <source>桌面沒有接受這個按鍵：請在桌面的設定中允許它，或選另一個</source>
        <translation>桌面没有接受这个快捷键：请在桌面的设置中允许它，或选择另一个</translation>
    </message>
</context>
<context>
    <name>TShortCutListModel</name>
    <message>
        <source>程式遺失</source>
        <translation>程序丢失</translation>
    </message>
</context>
<context>
    <name>TStartCheck</name>
    <message>
        <source>正在檢查隨身碟上的捷徑…</source>
        <translation>正在检查 U 盘上的快捷方式…</translation>
    </message>
    <message>
        <source>本程式在 %1 執行，但 %removedrive% 指向 %2。要改用 %1 嗎？</source>
        <extracomment>%1 is the drive VELMO runs from, %2 the drive the variable %removedrive% names now.</extracomment>
        <translation>本程序在 %1 运行，但 %removedrive% 指向 %2。要改用 %1 吗？</translation>
    </message>
    <message numerus="yes">
        <source>VELMO 上次從 %1 執行，這次從 %2 執行。有 %n 個捷徑的程式在本磁碟的其他位置找到了，要修復遺失的路徑嗎？</source>
        <extracomment>%1 is the drive VELMO ran from last time, %2 the drive it runs from now.</extracomment>
        <translation>
            <numerusform>VELMO 上次从 %1 运行，这次从 %2 运行。在本磁盘的其他位置找到了 %n 个快捷方式的程序，要修复丢失的路径吗？</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TStartWords</name>
    <message>
        <source>檔案比預期的短</source>
        <translation>文件比预期的短</translation>
    </message>
    <message>
        <source>%1；請把它複製到這部電腦上，並允許它在那裡執行</source>
        <extracomment>%1 is why the program cannot run from the drive.</extracomment>
        <translation>%1；请将它复制到这台电脑上，并允许它在那里运行</translation>
    </message>
    <message>
        <source>VELMO 無法得知自己是從哪個檔案啟動的：它經由動態載入器執行，而 %1 沒有指出它的程式檔案。請用它資料夾中的 velmo.sh 啟動 VELMO</source>
        <translation>VELMO 无法得知自己是从哪个文件启动的：它经由动态加载器运行，而 %1 没有指出它的程序文件。请用它文件夹中的 velmo.sh 启动 VELMO</translation>
    </message>
    <message>
        <source>VELMO 無法在這個資料夾中執行：它的資料夾或檔案名稱不是有效的文字（UTF-8），所以 VELMO 會找不回它的捷徑目錄。請重新命名，或把 VELMO 移到名稱有效的資料夾</source>
        <translation>VELMO 无法在此文件夹中运行：它的文件夹名或文件名不是有效的文本（UTF-8），因此 VELMO 会找不回它的快捷方式目录。请重命名，或将 VELMO 移到名称有效的文件夹</translation>
    </message>
    <message>
        <source>無法啟動 %1：%2</source>
        <translation>无法启动 %1：%2</translation>
    </message>
    <message>
        <source>檔案不存在</source>
        <translation>文件不存在</translation>
    </message>
    <message>
        <source>參數中有一個引號沒有關閉</source>
        <translation>参数中有一个引号没有闭合</translation>
    </message>
    <message>
        <source>沒有安裝 xdg-open（它用來開啟資料夾）</source>
        <translation>没有安装 xdg-open（用于打开文件夹）</translation>
    </message>
    <message>
        <source>沒有安裝 xdg-open（它用來開啟文件）</source>
        <translation>没有安装 xdg-open（用于打开文件）</translation>
    </message>
    <message>
        <source>它是 Windows 程式，而這部電腦沒有安裝用來啟動 Windows 程式的 Wine</source>
        <translation>它是 Windows 程序，而这台电脑没有安装用于启动 Windows 程序的 Wine</translation>
    </message>
    <message>
        <source>磁碟掛載時沒有執行程式的權限（noexec）；請不用「noexec」重新掛載它，才能從它啟動程式</source>
        <translation>磁盘挂载时没有运行程序的权限（noexec）；请不带“noexec”重新挂载它，才能从中启动程序</translation>
    </message>
    <message>
        <source>它不是可以讀取的檔案</source>
        <translation>它不是可以读取的文件</translation>
    </message>
    <message>
        <source>它的第一行超過「#!」行可以有的 %1 位元組</source>
        <translation>它的第一行超过了“#!”行允许的 %1 字节</translation>
    </message>
    <message>
        <source>它的第一行（「#!」）沒有指出要用哪個程式執行它</source>
        <translation>它的第一行（“#!”）没有指出要用哪个程序运行它</translation>
    </message>
    <message>
        <source>它的第一行（「#!」）不是文字（UTF-8）</source>
        <translation>它的第一行（“#!”）不是文本（UTF-8）</translation>
    </message>
    <message>
        <source>它的第一行指出的程式 %1 沒有安裝，或不允許執行</source>
        <translation>它的第一行指定的程序 %1 没有安装，或不允许运行</translation>
    </message>
    <message>
        <source>它太大，無法從記憶體中的副本執行（超過 %1 MiB）</source>
        <translation>它太大，无法从内存中的副本运行（超过 %1 MiB）</translation>
    </message>
    <message>
        <source>無法把它複製到記憶體中來執行（%1）</source>
        <translation>无法将它复制到内存中运行（%1）</translation>
    </message>
    <message>
        <source>它是舊式的 AppImage（ISO 9660），沒有執行權限位元就無法啟動</source>
        <translation>它是旧式的 AppImage（ISO 9660），没有执行权限位就无法启动</translation>
    </message>
    <message>
        <source>它是損壞的 AppImage：它的映像不是從 runtime 結束的地方開始</source>
        <translation>它是损坏的 AppImage：它的镜像不是从运行时结束的地方开始</translation>
    </message>
    <message>
        <source>它已損壞，或不是這部電腦能執行的程式</source>
        <translation>它已损坏，或不是这台电脑能运行的程序</translation>
    </message>
    <message>
        <source>這部電腦上沒有它需要的載入器 %1（這個程式可能是為另一種電腦製作的）</source>
        <translation>这台电脑上没有它需要的加载器 %1（该程序可能是为另一种电脑制作的）</translation>
    </message>
</context>
<context>
    <name>TStatusPane</name>
    <message>
        <source>狀態列</source>
        <translation>状态栏</translation>
    </message>
</context>
<context>
    <name>TStickRemoval</name>
    <message>
        <source>無法連線到 udisks2，無法移除隨身碟。請確認系統的 udisks2 服務正在執行，或改從檔案管理員卸載隨身碟。</source>
        <translation>无法连接到 udisks2，无法弹出 U 盘。请确认系统的 udisks2 服务正在运行，或改用文件管理器卸载 U 盘。</translation>
    </message>
    <message>
        <source>正在尋找使用隨身碟的程式…</source>
        <translation>正在查找使用 U 盘的程序…</translation>
    </message>
    <message>
        <source>正在結束使用隨身碟的程式…</source>
        <translation>正在结束使用 U 盘的程序…</translation>
    </message>
    <message>
        <source>udisks2 不認得本程式所在的隨身碟 %1，無法移除。</source>
        <extracomment>%1 is the stick&apos;s device, such as /dev/sdb1.</extracomment>
        <translation>udisks2 无法识别本程序所在的 U 盘 %1，无法弹出。</translation>
    </message>
    <message>
        <source>找不到本程式所在的隨身碟。</source>
        <translation>找不到本程序所在的 U 盘。</translation>
    </message>
    <message>
        <source>安全移除隨身碟</source>
        <translation>安全弹出 U 盘</translation>
    </message>
</context>
<context>
    <name>TStickSettingsWords</name>
    <message>
        <source>設定存在隨身碟上</source>
        <translation>设置保存在 U 盘上(&amp;S)</translation>
    </message>
    <message>
        <source>程式啟動時，把它的家目錄與設定放在它旁邊的「.home」與「.config」資料夾中，讓設定跟著隨身碟走</source>
        <translation>程序启动时，把它的主目录与设置放在它旁边的“.home”与“.config”文件夹中，让设置跟着 U 盘走</translation>
    </message>
    <message>
        <source>程式經由 Wine 啟動時，把 Wine 的設定（WINEPREFIX）放在它旁邊的「.wine」資料夾中，讓設定跟著隨身碟走</source>
        <translation>程序通过 Wine 启动时，把 Wine 的设置（WINEPREFIX）放在它旁边的“.wine”文件夹中，让设置跟着 U 盘走</translation>
    </message>
    <message>
        <source>無法建立資料夾 %1：%2</source>
        <extracomment>%1 is the folder, %2 why it could not be made.</extracomment>
        <translation>无法创建文件夹 %1：%2</translation>
    </message>
    <message>
        <source>程式的設定資料夾沒有刪除，它們仍在：
%1
只要它們還在，程式啟動時就會使用它們；要停用，請自己移走或刪除它們。</source>
        <extracomment>%1 lists the folders, one a line.</extracomment>
        <translation>程序的设置文件夹没有删除，它们仍在：
%1
只要它们还在，程序启动时就会使用它们；要停用，请自己移走或删除它们。</translation>
    </message>
    <message>
        <source>這個檔案不是能把設定存在隨身碟上的程式</source>
        <translation>这个文件不是能把设置保存在 U 盘上的程序</translation>
    </message>
    <message>
        <source>隨身碟是唯讀的</source>
        <translation>U 盘是只读的</translation>
    </message>
    <message>
        <source>隨身碟已滿</source>
        <translation>U 盘已满</translation>
    </message>
    <message>
        <source>名稱比隨身碟允許的長；請把程式的檔案名稱改短</source>
        <translation>名称比 U 盘允许的长；请把程序的文件名改短</translation>
    </message>
    <message>
        <source>那裡已經有同名的檔案或連結，而它不是隨身碟上的資料夾</source>
        <translation>那里已经有同名的文件或链接，而它不是 U 盘上的文件夹</translation>
    </message>
    <message>
        <source>隨身碟的檔案系統（例如 FAT 或 exFAT）無法保存符號連結，而 Wine 的設定需要它們；請把程式放在 ext4 或 btrfs 等格式的磁碟上</source>
        <translation>U 盘的文件系统（例如 FAT 或 exFAT）无法保存符号链接，而 Wine 的设置需要它们；请把程序放在 ext4 或 btrfs 等格式的磁盘上</translation>
    </message>
    <message>
        <source>它在隨身碟上的設定資料夾 %1 不能使用：%2</source>
        <extracomment>%1 is the folder, %2 why it cannot be used.</extracomment>
        <translation>它在 U 盘上的设置文件夹 %1 不能使用：%2</translation>
    </message>
    <message>
        <source>其中的 %1 指向隨身碟以外或不存在的地方，程式可能經由它改寫這台電腦上的檔案；請把它從資料夾中移走</source>
        <extracomment>%1 is the name of a file, folder or link in the settings folder.</extracomment>
        <translation>其中的 %1 指向 U 盘以外或不存在的地方，程序可能经由它改写这台电脑上的文件；请把它从文件夹中移走</translation>
    </message>
    <message>
        <source>它有超過 %1 個項目，太多而無法逐一檢查它們是否指向隨身碟以外</source>
        <translation>它有超过 %1 个项目，太多而无法逐一检查它们是否指向 U 盘以外</translation>
    </message>
</context>
<context>
    <name>TStickWorkNote</name>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>隨身碟沒有回應。</source>
        <translation>U 盘没有响应。</translation>
    </message>
</context>
<context>
    <name>TTrayMenu</name>
    <message>
        <source>启动VELMO主界面</source>
        <translation>显示 VELMO 主窗口</translation>
    </message>
    <message>
        <source>最近使用</source>
        <translation>最近使用</translation>
    </message>
</context>
<context>
    <name>TfrmCrShortCutG</name>
    <message>
        <source>快速啟動分類</source>
        <translation>分类</translation>
    </message>
    <message>
        <source>分類名稱：</source>
        <translation>分类名称(&amp;N)：</translation>
    </message>
    <message>
        <source>請輸入</source>
        <translation>请输入</translation>
    </message>
    <message>
        <source>選取分類圖示 </source>
        <translation>选择分类图标(&amp;I)</translation>
    </message>
    <message>
        <source>新增</source>
        <comment>a category</comment>
        <translation>新建</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>请输入分类名称</source>
        <translation>请输入分类名称</translation>
    </message>
    <message>
        <source>已经存在的分类！</source>
        <translation>该分类已存在！</translation>
    </message>
    <message>
        <source>分類圖示</source>
        <translation>分类图标</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>離開</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <source>velmo portable drive:%1</source>
        <extracomment>The window&apos;s title and the tray menu&apos;s first item; %1 names the drive of %removedrive%.</extracomment>
        <translation>VELMO U 盘：%1</translation>
    </message>
    <message>
        <source>顯示 VELMO 並尋找程式</source>
        <translation>显示 VELMO 并查找程序</translation>
    </message>
</context>
<context>
    <name>TfrmOption</name>
    <message>
        <source>autorun.sh 沒有建立：本程式的資料夾中沒有它要啟動的 %1。</source>
        <translation>未创建 autorun.sh：本程序的文件夹中没有它要启动的 %1。</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>无法创建文件“%1”。%2</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Windows啟動時運行</source>
        <translation>登录时启动(&amp;L)</translation>
    </message>
    <message>
        <source>啟動時最小化到系統托盤</source>
        <translation>启动时最小化到系统托盘(&amp;T)</translation>
    </message>
    <message>
        <source>自動（依桌面的語言）</source>
        <translation>自动（跟随桌面语言）</translation>
    </message>
    <message>
        <source>語言：</source>
        <translation>语言(&amp;G)：</translation>
    </message>
    <message>
        <source>搬移介質</source>
        <translation>可移动磁盘</translation>
    </message>
    <message>
        <source>在磁碟機上生成autorun.inf檔案</source>
        <translation>在磁盘上生成 autorun.inf 文件(&amp;C)</translation>
    </message>
    <message>
        <source>提示：不要在非搬移介質上生成autorun.inf</source>
        <translation>提示：请只在可移动磁盘上生成 autorun.inf</translation>
    </message>
    <message>
        <source>確定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>在磁碟機%1生成autorun.inf檔案</source>
        <extracomment>%1 is the folder the drive that holds VELMO is mounted at.</extracomment>
        <translation>在磁盘 %1 上生成 autorun.inf 文件(&amp;C)</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. The program&apos;s path &quot;%2&quot; holds a line break or another control character</source>
        <translation>无法创建文件“%1”。程序的路径“%2”含有换行符或其他控制字符</translation>
    </message>
    <message>
        <source>文件autorun.inf在根目录创建</source>
        <translation>已在根目录创建 autorun.inf 文件</translation>
    </message>
    <message>
        <source>VELMO 下次啟動時會改用選擇的語言。</source>
        <translation>VELMO 下次启动时将改用所选的语言。</translation>
    </message>
    <message>
        <source>%removedrive%</source>
        <translation>%removedrive%(&amp;R)</translation>
    </message>
    <message>
        <source>清除最近使用的程式清單</source>
        <extracomment>Forgets which programs were started, so the tray&apos;s and the find box&apos;s list of the most used programs is empty again.</extracomment>
        <translation>清除最近使用的程序列表(&amp;U)</translation>
    </message>
    <message>
        <source>喚出 VELMO 的按鍵：</source>
        <translation>唤出 VELMO 的快捷键(&amp;K)：</translation>
    </message>
    <message>
        <source>喚出 VELMO 的按鍵</source>
        <translation>唤出 VELMO 的快捷键</translation>
    </message>
</context>
<context>
    <name>TfrmRelink</name>
    <message>
        <source>修復遺失的路徑</source>
        <translation>修复丢失的路径</translation>
    </message>
    <message>
        <source>要修復的捷徑</source>
        <translation>要修复的快捷方式</translation>
    </message>
    <message>
        <source>把 %1 改為 %2</source>
        <translation>将 %1 改为 %2</translation>
    </message>
    <message>
        <source>已略過的捷徑</source>
        <translation>已跳过的快捷方式</translation>
    </message>
    <message>
        <source>%1 已有其他捷徑使用，略過 %2</source>
        <translation>%1 已被其他快捷方式使用，跳过 %2</translation>
    </message>
    <message>
        <source>修復</source>
        <translation>修复</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>這些捷徑的程式在本磁碟找到了，勾選要改用新路徑的捷徑：</source>
        <translation>在本磁盘上找到了这些快捷方式的程序，请勾选要改用新路径的快捷方式(&amp;P)：</translation>
    </message>
    <message>
        <source>這些路徑已有其他捷徑使用，以下捷徑略過：</source>
        <translation>这些路径已被其他快捷方式使用，已跳过以下快捷方式(&amp;S)：</translation>
    </message>
</context>
<context>
    <name>TfrmRestore</name>
    <message>
        <source>這台電腦（隨身碟 %1）</source>
        <extracomment>%1 names the other stick: its filesystem&apos;s UUID, or its label and size.</extracomment>
        <translation>这台电脑（U 盘 %1）</translation>
    </message>
    <message>
        <source>無法讀取</source>
        <translation>无法读取</translation>
    </message>
    <message>
        <source>還原目錄</source>
        <translation>还原目录</translation>
    </message>
    <message>
        <source>備份</source>
        <translation>备份</translation>
    </message>
    <message>
        <source>時間</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>分類</source>
        <translation>分类</translation>
    </message>
    <message>
        <source>捷徑</source>
        <translation>快捷方式</translation>
    </message>
    <message>
        <source>這個隨身碟的備份</source>
        <translation>这个 U 盘的备份</translation>
    </message>
    <message>
        <source>其他隨身碟在這台電腦上的備份</source>
        <translation>其他 U 盘在这台电脑上的备份</translation>
    </message>
    <message>
        <source>還原</source>
        <translation>还原(&amp;R)</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>選擇要還原的備份。目前的捷徑目錄會先備份起來：</source>
        <translation>选择要还原的备份。当前的快捷方式目录会先备份起来：</translation>
    </message>
    <message>
        <source>沒有備份</source>
        <translation>没有备份</translation>
    </message>
</context>
<context>
    <name>TfrmSearch</name>
    <message>
        <source>檔案類型：</source>
        <translation>文件类型(&amp;T)：</translation>
    </message>
    <message>
        <source>例：*portable*.exe</source>
        <translation>例：*portable*.exe</translation>
    </message>
    <message>
        <source>目錄：</source>
        <translation>文件夹(&amp;F)：</translation>
    </message>
    <message>
        <source>包括子目錄</source>
        <translation>包括子文件夹(&amp;S)</translation>
    </message>
    <message>
        <source>包括n級子目錄</source>
        <translation>包括 n 级子文件夹(&amp;N)</translation>
    </message>
    <message>
        <source>搜尋</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>確定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>请输入要查找的目录</source>
        <translation>请输入要搜索的文件夹</translation>
    </message>
    <message>
        <source>子目錄層數</source>
        <translation>子文件夹层数</translation>
    </message>
    <message>
        <source>選擇要搜尋的資料夾</source>
        <translation>选择要搜索的文件夹</translation>
    </message>
</context>
<context>
    <name>TfrmShortCut</name>
    <message>
        <source>快速啟動</source>
        <translation>快捷方式</translation>
    </message>
    <message>
        <source>分類：</source>
        <translation>分类(&amp;C)：</translation>
    </message>
    <message>
        <source>名稱：</source>
        <translation>名称(&amp;N)：</translation>
    </message>
    <message>
        <source>程式：</source>
        <translation>程序(&amp;P)：</translation>
    </message>
    <message>
        <source>瀏覽</source>
        <translation>浏览(&amp;B)</translation>
    </message>
    <message>
        <source>參數：</source>
        <translation>参数(&amp;A)：</translation>
    </message>
    <message>
        <source>變量置換</source>
        <translation>变量替换(&amp;V)</translation>
    </message>
    <message>
        <source>用變量%removedrive%置換盤符</source>
        <translation>用变量 %removedrive% 替换盘符</translation>
    </message>
    <message>
        <source>程式圖示</source>
        <translation>程序图标</translation>
    </message>
    <message>
        <source>確定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>新增快速啟動項目</source>
        <translation>新建快捷方式</translation>
    </message>
    <message>
        <source>修改快速启动项目</source>
        <translation>修改快捷方式</translation>
    </message>
    <message>
        <source>请先建立快速启动分类</source>
        <translation>请先创建分类</translation>
    </message>
    <message>
        <source>快速启动名称不能为空</source>
        <translation>快捷方式名称不能为空</translation>
    </message>
    <message>
        <source>程序不能为空</source>
        <translation>程序不能为空</translation>
    </message>
    <message>
        <source>完整的程式路徑</source>
        <translation>完整的程序路径</translation>
    </message>
</context>
<context>
    <name>TfrmStickHolders</name>
    <message>
        <source>%1（程序 %2，上列 Windows 程式需要它）</source>
        <extracomment>%1 is a program&apos;s name, %2 its process id.</extracomment>
        <translation>%1（进程 %2，上面的 Windows 程序需要它）</translation>
    </message>
    <message>
        <source>安全移除隨身碟</source>
        <translation>安全弹出 U 盘</translation>
    </message>
    <message>
        <source>使用隨身碟的程式</source>
        <translation>使用 U 盘的程序</translation>
    </message>
    <message>
        <source>%1（程序 %2）</source>
        <translation>%1（进程 %2）</translation>
    </message>
    <message>
        <source>結束這些程式</source>
        <translation>结束这些程序(&amp;E)</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>下列程式正在使用隨身碟。結束這些程式後才能移除隨身碟，未儲存的資料會遺失：</source>
        <translation>以下程序正在使用 U 盘。结束这些程序后才能弹出 U 盘，未保存的数据将会丢失(&amp;P)：</translation>
    </message>
</context>
</TS>
