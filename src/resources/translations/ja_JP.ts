<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="zh_CN">
<context>
    <name>Ampt</name>
    <message>
        <location filename="../../model/settings/ampt.cpp" line="+555"/>
        <source>设置幅度轴刻度类型失败</source>
        <translation>振幅軸のスケールタイプを設定できませんでした</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>设置前置放大器失败</source>
        <translation>プリアンプを設定できませんでした</translation>
    </message>
</context>
<context>
    <name>AnalyseMode</name>
    <message>
        <location filename="../../analysis/mode/analysemode.cpp" line="+392"/>
        <source>保存迹线数据</source>
        <translation>トレースデータ保存</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>提醒</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>保存文件成功</source>
        <translation>ファイルを保存しました</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>警告</source>
        <translation>警告</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>保存文件失败</source>
        <translation>ファイルを保存できませんでした</translation>
    </message>
</context>
<context>
    <name>AnalysePresetReader</name>
    <message>
        <location filename="../../analysis/mode/analysepresetreader.cpp" line="+267"/>
        <location filename="../../demod/demodmode.cpp" line="+214"/>
        <source>预设文件中的%1超出范围，未加载</source>
        <translation>プリセットファイルを読み込みませんでした: %1 が範囲外です</translation>
    </message>
</context>
<context>
    <name>AnalyseTraceWidget</name>
    <message>
        <location filename="../../ui/display/overlay/analysetracewidget.cpp" line="+107"/>
        <source>起始频率</source>
        <translation>スタート周波数</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>起始功率</source>
        <translation>スタート電力</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>停止频率</source>
        <translation>ストップ周波数</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>停止功率</source>
        <translation>ストップ電力</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>占用带宽</source>
        <translation>占有帯域幅</translation>
    </message>
</context>
<context>
    <name>AnalyseUI</name>
    <message>
        <location filename="../../ui/modes/analyseui.cpp" line="+168"/>
        <source>扫描设置</source>
        <translation>掃引設定</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>测量</source>
        <translation>測定</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>更多</source>
        <translation>その他</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>扫描记录和回放</source>
        <translation>掃引の記録と再生</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>区域测量</source>
        <translation>エリア測定</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>三阶交调失真</source>
        <translation>TOI</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>信道功率</source>
        <translation>チャネル電力</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>峰值表</source>
        <translation>ピークテーブル</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>总览图</source>
        <translation>概要</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频谱图</source>
        <translation>スペクトラム</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>时间频谱图</source>
        <translation>スペクトログラム</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>三维频谱图</source>
        <translation>3Dスペクトラム</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>谐波</source>
        <translation>高調波</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>相位噪声</source>
        <translation>位相雑音</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频谱发射模板</source>
        <translation>スペクトラムエミッションマスク</translation>
    </message>
</context>
<context>
    <name>AnalyseWaveForm</name>
    <message>
        <location filename="../../ui/display/frames/analysewaveform.cpp" line="+51"/>
        <source>记录</source>
        <translation>記録</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>回放</source>
        <translation>再生</translation>
    </message>
</context>
<context>
    <name>AntennaeInfo</name>
    <message>
        <location filename="../../emi/antennaeinfo.cpp" line="+147"/>
        <location line="+258"/>
        <source>超过最大点数</source>
        <translation>最大ポイント数を超えています</translation>
    </message>
    <message>
        <location line="-109"/>
        <source>文件名无效</source>
        <translation>ファイル名が無効です</translation>
    </message>
    <message>
        <source>天线表数值超出范围（增益 %1 至 %2 dB），保留原表</source>
        <translation>アンテナテーブルの値が範囲外です（ゲイン %1～%2 dB）。以前のテーブルを保持します</translation>
    </message>
    <message>
        <location line="+121"/>
        <source>加载天线成功</source>
        <translation>アンテナテーブルを読み込みました</translation>
    </message>
    <message>
        <location line="-81"/>
        <location line="+77"/>
        <source>天线表数据无效，保留原表</source>
        <translation>アンテナテーブルのデータが無効です。以前のテーブルを保持します</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>保存天线配置成功</source>
        <translation>アンテナ設定を保存しました</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>保存天线配置失败</source>
        <translation>アンテナ設定を保存できませんでした</translation>
    </message>
</context>
<context>
    <name>AppWindow</name>
    <message>
        <location filename="../../ui/frame/appwindow.cpp" line="+405"/>
        <location line="+4"/>
        <source>保存图片</source>
        <translation>画像保存</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>保存失败</source>
        <translation>保存に失敗しました</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>保存的位置是</source>
        <translation>保存先</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>保存成功</source>
        <translation>保存しました</translation>
    </message>
    <message>
        <location line="-168"/>
        <source>已连接</source>
        <translation>接続済み</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>未连接</source>
        <translation>未接続</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <location filename="../../application.cpp" line="+224"/>
        <location line="+8"/>
        <source>仪器的实时数据无法使用</source>
        <translation>測定器のリアルタイムデータを使用できません</translation>
    </message>
    <message>
        <location line="-6"/>
        <location line="+8"/>
        <source>实时数据已恢复</source>
        <translation>リアルタイムデータが復帰しました</translation>
    </message>
    <message>
        <location line="+127"/>
        <source>连接成功</source>
        <translation>接続しました</translation>
    </message>
    <message>
        <location line="+31"/>
        <location line="+39"/>
        <location line="+18"/>
        <location line="+60"/>
        <source>连接信息</source>
        <translation>接続情報</translation>
    </message>
    <message>
        <location line="-117"/>
        <source>设备标识应答无效，通信无法校准</source>
        <translation>識別応答が無効です。通信を校正できません</translation>
    </message>
    <message>
        <location line="+38"/>
        <location line="+14"/>
        <location line="+64"/>
        <source>与设备断开连接</source>
        <translation>測定器との接続が切断されました</translation>
    </message>
    <message>
        <location line="-77"/>
        <source>连接失败</source>
        <translation>接続に失敗しました</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>设备已断开</source>
        <translation>測定器が切断されました</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>设备未连接，无法切换模式</source>
        <translation>測定器が接続されていないため、モードを切り替えられません</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>切换模式中</source>
        <translation>モード切替中</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>模式切换</source>
        <translation>モード切替</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>模式切换超时，设备可能不支持该命令或无响应。</source>
        <translation>モード切替がタイムアウトしました。測定器がこのコマンドに対応していないか、応答していない可能性があります。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>设备未响应身份查询</source>
        <translation>測定器が識別クエリに応答しませんでした</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>配置中</source>
        <translation>設定中</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>配置</source>
        <translation>設定</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>配置失败</source>
        <translation>設定に失敗しました</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>同步中</source>
        <translation>同期中</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>同步</source>
        <translation>同期</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>同步失败</source>
        <translation>同期に失敗しました</translation>
    </message>
    <message>
        <location filename="../../core/widgets/synctimeoutprompt.cpp" line="+14"/>
        <source>同步超时</source>
        <translation>同期タイムアウト</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>同步命令超时：</source>
        <translation>同期コマンドがタイムアウトしました:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>步骤：%1/%2，通道：%3</source>
        <translation>ステップ: %1/%2、チャネル: %3</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>重试</source>
        <translation>再試行</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>忽略</source>
        <translation>無視</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>终止</source>
        <translation>中止</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>后续命令没同步到都忽略</source>
        <translation>以降の同期失敗をすべて無視</translation>
    </message>
</context>
<context>
    <name>ChannelPowerForm</name>
    <message>
        <location filename="../../ui/panels/analysis/channelpowerform.cpp" line="+67"/>
        <location line="+166"/>
        <source>禁止</source>
        <translation>オフ</translation>
    </message>
    <message>
        <location line="-166"/>
        <location line="+166"/>
        <source>开启</source>
        <translation>オン</translation>
    </message>
    <message>
        <location line="-138"/>
        <source>状态</source>
        <translation>状態</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>偏移</source>
        <translation>オフセット</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>带宽</source>
        <translation>帯域幅</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>下邻道(dBc)</source>
        <translation>下側 (dBc)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>下邻道(dBm)</source>
        <translation>下側 (dBm)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>上邻道(dBc)</source>
        <translation>上側 (dBc)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>上邻道(dBm)</source>
        <translation>上側 (dBm)</translation>
    </message>
</context>
<context>
    <name>CircularProgressBar</name>
    <message>
        <location filename="../../ui/frame/dialogs/circularprogressbar.cpp" line="+61"/>
        <source>连接中</source>
        <translation>接続中</translation>
    </message>
    <message>
        <location line="+126"/>
        <source>关闭</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>ConnectDialogForm</name>
    <message>
        <location filename="../../ui/frame/connect/connectdialogform.ui" line="+74"/>
        <location line="+116"/>
        <source>协议</source>
        <translation>プロトコル</translation>
    </message>
    <message>
        <location line="-102"/>
        <location line="+122"/>
        <source>网络</source>
        <translation>ネットワーク</translation>
    </message>
    <message>
        <location line="-117"/>
        <location line="+122"/>
        <source>串口</source>
        <translation>シリアルポート</translation>
    </message>
    <message>
        <location line="-79"/>
        <source>输入设备的IP地址和端口</source>
        <translation>測定器のIPアドレスとポートを入力してください</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>使用网络协议、USB通信协议或串行通信协议来连接并控制频谱仪</source>
        <translation>ネットワーク、USBまたはシリアルポート経由でスペクトラムアナライザに接続して制御します</translation>
    </message>
    <message>
        <location line="+95"/>
        <location line="+88"/>
        <location line="+88"/>
        <source>设备名称</source>
        <translation>デバイス名</translation>
    </message>
    <message>
        <location line="-159"/>
        <source>IP地址</source>
        <translation>IPアドレス</translation>
    </message>
    <message>
        <location line="+27"/>
        <location line="+61"/>
        <source>端口</source>
        <translation>ポート</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>波特率</source>
        <translation>ボーレート</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>设备序列号</source>
        <translation>シリアル番号</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>在创建新设备时不使用向导</source>
        <translation>デバイス作成時にウィザードを使用しない</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>返回</source>
        <translation>戻る</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>下一步</source>
        <translation>次へ</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../ui/frame/connect/connectdialogform.cpp" line="+199"/>
        <source>输入设备的ip地址和端口</source>
        <translation>測定器のIPアドレスとポートを入力してください</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>选择设备的串口和波特率</source>
        <translation>測定器のシリアルポートとボーレートを選択してください</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>选择设备的序列号</source>
        <translation>測定器のシリアル番号を選択してください</translation>
    </message>
    <message>
        <location line="+210"/>
        <source>IP地址无效，例如 192.168.1.10</source>
        <translation>IPアドレスが無効です(例: 192.168.1.10)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>端口应为 1 到 65535 的整数</source>
        <translation>ポートは1～65535の整数です</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>无可用串口：接好设备后刷新</source>
        <translation>シリアルポートがありません: 接続してから更新してください</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>请选择波特率</source>
        <translation>ボーレートを選択してください</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>未找到设备：接好设备后刷新</source>
        <translation>測定器が見つかりません: 接続してから更新してください</translation>
    </message>
</context>
<context>
    <name>CrashHandler</name>
    <message>
        <location filename="../../core/platform/crashhandler_win.cpp" line="+23"/>
        <source>软件崩溃</source>
        <translation>アプリケーションのクラッシュ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>请将当前目录下带有DumpFile名称的文件备份给开发者！</source>
        <translation>カレントディレクトリにある DumpFile ファイルを開発者に送付してください。</translation>
    </message>
</context>
<context>
    <name>CustomMenu</name>
    <message>
        <location filename="../../ui/frame/menu/custommenu.cpp" line="+42"/>
        <source>获取设备日志</source>
        <translation>デバイスログ取得</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>设备管理</source>
        <translation>デバイスマネージャ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>断开连接</source>
        <translation>切断</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+275"/>
        <source>安装驱动程序</source>
        <translation>ドライバのインストール</translation>
    </message>
    <message>
        <location line="-273"/>
        <location line="+273"/>
        <source>卸载驱动程序</source>
        <translation>ドライバのアンインストール</translation>
    </message>
    <message>
        <location line="-271"/>
        <location line="+292"/>
        <source>加载用户配置</source>
        <translation>ユーザープリセット読込</translation>
    </message>
    <message>
        <location line="-290"/>
        <location line="+306"/>
        <location line="+6"/>
        <source>保存用户配置</source>
        <translation>ユーザープリセット保存</translation>
    </message>
    <message>
        <location line="-310"/>
        <location line="+337"/>
        <source>保存为图片</source>
        <translation>画像として保存</translation>
    </message>
    <message>
        <location line="-335"/>
        <source>保存为图片(以白色为底)</source>
        <translation>画像として保存(白背景)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>快速保存图片</source>
        <translation>画像のクイック保存</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>生成EMI测试报告</source>
        <translation>EMI試験レポート作成</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>默认布局</source>
        <translation>デフォルトレイアウト</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>隐藏控制面板</source>
        <translation>コントロールパネルを隠す</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>显示控制面板</source>
        <translation>コントロールパネルを表示</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>语言</source>
        <translation>言語</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>扫描</source>
        <translation>掃引</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>实时</source>
        <translation>リアルタイム</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>零扫宽</source>
        <translation>ゼロスパン</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>调制分析</source>
        <translation>変調解析</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>模拟解调</source>
        <translation>アナログ復調</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+95"/>
        <location line="+56"/>
        <source>关于Kelvanor</source>
        <translation>Kelvanorについて</translation>
    </message>
    <message>
        <location line="-28"/>
        <source>软件版本</source>
        <translation>ソフトウェアバージョン</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>发布日期</source>
        <translation>リリース日</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>支持文档</source>
        <translation>サポート文書</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>用户手册</source>
        <translation>ユーザーマニュアル</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>日志文件保存目录</source>
        <translation>ログファイル用の新規フォルダ名</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+5"/>
        <location line="+5"/>
        <source>保存日志</source>
        <translation>ログ保存</translation>
    </message>
    <message>
        <location line="-10"/>
        <location line="+87"/>
        <source>文件路径过长</source>
        <translation>ファイルパスが長すぎます</translation>
    </message>
    <message>
        <location line="-82"/>
        <source>无法创建文件夹 %1</source>
        <translation>フォルダ %1 を作成できません</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>加载成功 %1</source>
        <translation>%1 を読み込みました</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>保存成功 %1</source>
        <translation>%1 を保存しました</translation>
    </message>
    <message>
        <location line="-86"/>
        <source>设备未连接</source>
        <translation>デバイスが接続されていません</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>此系统无需安装驱动程序：USB 访问只需一条 udev 规则，安装方法见 README。</source>
        <translation>このシステムではドライバのインストールは不要です。USBアクセスに必要なのは udev ルールだけです。インストール方法は README を参照してください。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>警告</source>
        <translation>警告</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>需断开连接才能安装驱动程序</source>
        <translation>ドライバをインストールする前に切断してください</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>当前连接协议为USB，需断开连接才能卸载驱动程序</source>
        <translation>現在の接続はUSBです。ドライバをアンインストールする前に切断してください</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>EMI测量报告</source>
        <translation>EMI測定レポート</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>设备未连接，无法生成报告</source>
        <translation>デバイスが接続されていないため、レポートを作成できません</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>当前系统不在EMI模式，无法生成报告</source>
        <translation>EMIモードではないため、レポートを作成できません</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>保存EMI测量报告</source>
        <translation>EMI測定レポートの保存</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>生成EMI测量报告失败</source>
        <translation>EMI測定レポートを作成できませんでした</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>生成EMI测量报告成功</source>
        <translation>EMI測定レポートを作成しました</translation>
    </message>
</context>
<context>
    <name>DeviceController</name>
    <message>
        <location filename="../../link/worker/devicecontroller.cpp" line="+378"/>
        <source>配置文件缺失或无法读取：%1</source>
        <translation>設定ファイルがないか読み取れません：%1</translation>
    </message>
    <message>
        <location line="+153"/>
        <source>另一台仪器在应答：%1</source>
        <translation>別の機器が応答しています：%1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>连接超时</source>
        <translation>接続がタイムアウトしました</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>设备已断开</source>
        <translation>測定器が切断されました</translation>
    </message>
</context>
<context>
    <name>EMIAntennaForm</name>
    <message>
        <location filename="../../ui/panels/emi/emiantennaform.ui" line="+66"/>
        <source>测量方式</source>
        <translation>測定方式</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>近场</source>
        <translation>近傍界</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>远场</source>
        <translation>遠方界</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+277"/>
        <source>频率</source>
        <translation>周波数</translation>
    </message>
    <message>
        <location line="-254"/>
        <location line="+259"/>
        <source>天线因子</source>
        <translation>アンテナ係数</translation>
    </message>
    <message>
        <location line="-225"/>
        <source>天线配置</source>
        <translation>アンテナ設定</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>添加</source>
        <translation>追加</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>插入</source>
        <translation>挿入</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>删除</source>
        <translation>削除</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>清除</source>
        <translation>クリア</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>保存天线配置</source>
        <translation>アンテナ設定保存</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>载入天线配置</source>
        <translation>アンテナ設定読込</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>序号</source>
        <translation>No.</translation>
    </message>
</context>
<context>
    <name>EMICISPRListForm</name>
    <message>
        <location filename="../../ui/panels/emi/emicisprlistform.ui" line="+81"/>
        <source>选择分段</source>
        <translation>セグメント</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+266"/>
        <source>起始频率</source>
        <translation>スタート周波数</translation>
    </message>
    <message>
        <location line="-246"/>
        <location line="+251"/>
        <source>终止频率</source>
        <translation>ストップ周波数</translation>
    </message>
    <message>
        <location line="-231"/>
        <source>分辨率带宽</source>
        <translation>RBW</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+221"/>
        <source>分辨率带宽/步进</source>
        <translation>RBW/ステップ</translation>
    </message>
    <message>
        <location line="-201"/>
        <source>驻留时间</source>
        <translation>ドウェル時間</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+191"/>
        <source>峰值阈值</source>
        <translation>ピークしきい値</translation>
    </message>
    <message>
        <location line="-171"/>
        <location line="+176"/>
        <source>峰值偏移</source>
        <translation>ピークオフセット</translation>
    </message>
    <message>
        <location line="-130"/>
        <location line="+135"/>
        <source>峰值数量</source>
        <translation>ピーク数</translation>
    </message>
    <message>
        <location line="-109"/>
        <source>加载CISPR</source>
        <translation>CISPR読込</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>保存CISPR</source>
        <translation>CISPR保存</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>分辨带宽</source>
        <translation>RBW</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>驻留时间(ms)</source>
        <translation>ドウェル時間(ms)</translation>
    </message>
</context>
<context>
    <name>EMIFreq</name>
    <message>
        <location filename="../../emi/emifreq.cpp" line="+394"/>
        <source>超出最大扫描点数</source>
        <translation>スキャンバンド数がレシーバの掃引可能数を超えています</translation>
    </message>
</context>
<context>
    <name>EMILimit</name>
    <message>
        <location filename="../../emi/emilimit.cpp" line="+233"/>
        <source>保存限制线</source>
        <translation>リミットライン保存</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>保存成功%1</source>
        <translation>保存しました: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>保存失败</source>
        <translation>保存に失敗しました</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>加载限制线</source>
        <translation>リミットライン読込</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>加载成功</source>
        <translation>読み込みました</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>加载失败</source>
        <translation>読み込みに失敗しました</translation>
    </message>
    <message>
        <location line="-106"/>
        <source>迹线%1 %2</source>
        <translation>トレース%1 %2</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>通过</source>
        <translation>合格</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>失败</source>
        <translation>不合格</translation>
    </message>
</context>
<context>
    <name>EMILimitForm</name>
    <message>
        <location filename="../../ui/panels/emi/emilimitform.ui" line="+66"/>
        <source>限制线编辑</source>
        <translation>ライン編集</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>正峰 Limit</source>
        <translation>ピークリミット</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>准峰值 Limit</source>
        <translation>QPリミット</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>有效值平均 Limit</source>
        <translation>RMS平均リミット</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>幅度偏移</source>
        <translation>振幅オフセット</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>频率偏移</source>
        <translation>周波数オフセット</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>添加</source>
        <translation>追加</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>插入</source>
        <translation>挿入</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>删除</source>
        <translation>削除</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>清除</source>
        <translation>クリア</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>保存限制线</source>
        <translation>リミットライン保存</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>加载限制线</source>
        <translation>リミットライン読込</translation>
    </message>
    <message>
        <location line="+53"/>
        <location line="+41"/>
        <location line="+41"/>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <location line="-77"/>
        <location line="+41"/>
        <location line="+41"/>
        <source>频率</source>
        <translation>周波数</translation>
    </message>
    <message>
        <location line="-77"/>
        <location line="+41"/>
        <location line="+41"/>
        <source>幅度</source>
        <translation>振幅</translation>
    </message>
</context>
<context>
    <name>EMIMeasure</name>
    <message>
        <location filename="../../emi/emimeasure.cpp" line="+510"/>
        <source>仪器未确认暂停</source>
        <translation>測定器が一時停止を確認しませんでした</translation>
    </message>
    <message>
        <location line="-157"/>
        <source>与设备断开连接</source>
        <translation>測定器との接続が切断されました</translation>
    </message>
    <message>
        <location line="-25"/>
        <source>仪器未返回信号列表</source>
        <translation>測定器が信号リストを返しませんでした</translation>
    </message>
    <message>
        <location line="-94"/>
        <source>请导入CISPR</source>
        <translation>CISPRプロジェクトをインポートしてください</translation>
    </message>
    <message>
        <location line="+431"/>
        <source>加载CISPR失败</source>
        <translation>CISPRプロジェクトを読み込めませんでした</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>加载CISPR成功</source>
        <translation>CISPRプロジェクトを読み込みました</translation>
    </message>
    <message>
        <location line="+126"/>
        <source>文件名无效</source>
        <translation>ファイル名が無効です</translation>
    </message>
    <message>
        <location filename="../../emi/emimeasureproject.cpp" line="+78"/>
        <source>保存CISPR配置失败</source>
        <translation>CISPRプロジェクトを保存できませんでした</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>保存CISPR配置到本地%1...</source>
        <translation>CISPRプロジェクトを %1 に保存しています...</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>加载成功 %1</source>
        <translation>%1 を読み込みました</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>保存成功 %1</source>
        <translation>%1 を保存しました</translation>
    </message>
    <message>
        <location line="-26"/>
        <source>加载CISPR频段</source>
        <translation>CISPRプロジェクト読込</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>保存CISPR频段</source>
        <translation>CISPRプロジェクト保存</translation>
    </message>
</context>
<context>
    <name>EMIMeasurementsForm</name>
    <message>
        <location filename="../../ui/panels/emi/emimeasurementsform.ui" line="+132"/>
        <location filename="../../ui/panels/emi/emimeasurementsform.cpp" line="+113"/>
        <source>流程</source>
        <translation>シーケンス</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>扫描</source>
        <translation>スキャン</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>搜索</source>
        <translation>サーチ</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>扫描 &amp; 搜索 &amp; 测量</source>
        <translation>スキャン &amp; サーチ &amp; 測定</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>扫描 &amp; 搜索</source>
        <translation>スキャン &amp; サーチ</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>搜索 &amp; 测量</source>
        <translation>サーチ &amp; 測定</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>测量</source>
        <translation>測定</translation>
    </message>
    <message>
        <location line="+14"/>
        <location filename="../../ui/panels/emi/emimeasurementsform.cpp" line="+163"/>
        <source>开始</source>
        <translation>スタート</translation>
    </message>
    <message>
        <location line="+55"/>
        <location filename="../../ui/panels/emi/emimeasurementsform.cpp" line="-163"/>
        <source>迹线</source>
        <translation>トレース</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+402"/>
        <source>迹线1</source>
        <translation>トレース1</translation>
    </message>
    <message>
        <location line="-397"/>
        <location line="+402"/>
        <source>迹线2</source>
        <translation>トレース2</translation>
    </message>
    <message>
        <location line="-397"/>
        <location line="+402"/>
        <source>迹线3</source>
        <translation>トレース3</translation>
    </message>
    <message>
        <location line="-389"/>
        <location line="+321"/>
        <source>类型</source>
        <translation>タイプ</translation>
    </message>
    <message>
        <location line="-301"/>
        <source>刷新</source>
        <translation>クリアライト</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>最大保持</source>
        <translation>MAXホールド</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>最小保持</source>
        <translation>MINホールド</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>平均</source>
        <translation>平均</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>查看</source>
        <translation>ビュー</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>消隐</source>
        <translation>ブランク</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>检波</source>
        <translation>検波</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+805"/>
        <location line="+194"/>
        <source>正峰</source>
        <translation>+ピーク</translation>
    </message>
    <message>
        <location line="-994"/>
        <location line="+805"/>
        <location line="+194"/>
        <source>准峰值</source>
        <translation>準尖頭値</translation>
    </message>
    <message>
        <location line="-994"/>
        <location line="+805"/>
        <location line="+194"/>
        <source>有效值平均</source>
        <translation>RMS平均</translation>
    </message>
    <message>
        <location line="-991"/>
        <source>平均次数</source>
        <translation>平均回数</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>颜色</source>
        <translation>色</translation>
    </message>
    <message>
        <location line="+133"/>
        <location filename="../../ui/panels/emi/emimeasurementsform.cpp" line="+0"/>
        <source>频标</source>
        <translation>マーカ</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>关闭</source>
        <translation>オフ</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>常态</source>
        <translation>ノーマル</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>差值</source>
        <translation>デルタ</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>放置到</source>
        <translation>配置先</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>迹线4</source>
        <translation>トレース4</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>迹线5</source>
        <translation>トレース5</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>设置频率</source>
        <translation>周波数</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>峰值搜索</source>
        <translation>ピークサーチ</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>峰值高度</source>
        <translation>ピーク偏位</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>更新</source>
        <translation>更新</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Mkr→List</source>
        <translation>Mkr→List</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Mkr→Meter</source>
        <translation>Mkr→Meter</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Meter→Mkr</source>
        <translation>Meter→Mkr</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>至中心频率</source>
        <translation>Mkr→中心</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>峰峰值</source>
        <translation>ピーク-ピーク</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>下一峰值</source>
        <translation>次のピーク</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>左峰值</source>
        <translation>左ピーク</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>右峰值</source>
        <translation>右ピーク</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+546"/>
        <source>全部关闭</source>
        <translation>全オフ</translation>
    </message>
    <message>
        <location line="-496"/>
        <source>选择分段</source>
        <translation>セグメント</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>峰值阈值</source>
        <translation>ピークしきい値</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>峰值偏移</source>
        <translation>ピークオフセット</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>峰值数量</source>
        <translation>ピーク数</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>测量信号</source>
        <translation>測定信号</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>当前信号</source>
        <translation>現在の信号</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>所有信号</source>
        <translation>全信号</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>标记信号</source>
        <translation>マーク付き信号</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>检波器</source>
        <translation>検波器</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>开关</source>
        <translation>オン</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+90"/>
        <source>驻留时间</source>
        <translation>ドウェル時間</translation>
    </message>
    <message>
        <location line="-27"/>
        <source>计量模式</source>
        <translation>メータモード</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>连续扫描</source>
        <translation>連続</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>单次扫描</source>
        <translation>シングル</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>选择计量</source>
        <translation>メータ</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>计量检波器</source>
        <translation>メータ検波器</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>计量限制</source>
        <translation>メータリミット</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>计量开关</source>
        <translation>メータオン</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>限制开关</source>
        <translation>リミットオン</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>重置最大保持</source>
        <translation>MAXホールドリセット</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>从限制线取值</source>
        <translation>ラインからリミット</translation>
    </message>
    <message>
        <location filename="../../ui/panels/emi/emimeasurementsform.cpp" line="+1"/>
        <source>搜索设置</source>
        <translation>サーチ設定</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>测量配置</source>
        <translation>測定設定</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>计量配置</source>
        <translation>メータ設定</translation>
    </message>
    <message>
        <location line="+162"/>
        <source>暂停</source>
        <translation>一時停止</translation>
    </message>
</context>
<context>
    <name>EMIMeterForm</name>
    <message>
        <location filename="../../ui/panels/emi/emimeterform.cpp" line="+261"/>
        <source>限制</source>
        <translation>リミット</translation>
    </message>
</context>
<context>
    <name>EMIMetersForm</name>
    <message>
        <location filename="../../ui/panels/emi/emimetersform.cpp" line="+62"/>
        <source>计量频率</source>
        <translation>メータ周波数</translation>
    </message>
</context>
<context>
    <name>EMIMode</name>
    <message>
        <location filename="../../emi/emimode.cpp" line="+649"/>
        <source>请导入CISPR</source>
        <translation>CISPRプロジェクトをインポートしてください</translation>
    </message>
    <message>
        <location line="+96"/>
        <source>扫描范围已改变，测量已停止</source>
        <translation>スキャン範囲が変更されたため、測定を停止しました</translation>
    </message>
</context>
<context>
    <name>EMISearchConfig</name>
    <message>
        <location filename="../../emi/emisearchconfig.cpp" line="+444"/>
        <location line="+42"/>
        <source>迹线搜索失败</source>
        <translation>トレースのサーチに失敗しました</translation>
    </message>
</context>
<context>
    <name>EMISettingsForm</name>
    <message>
        <location filename="../../ui/panels/emi/emisettingsform.ui" line="+127"/>
        <source>计量频率</source>
        <translation>メータ周波数</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>中心频率</source>
        <translation>中心周波数</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>开始频率</source>
        <translation>スタート周波数</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>停止频率</source>
        <translation>ストップ周波数</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>频率步进</source>
        <translation>周波数ステップ</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>自动步进</source>
        <translation>自動ステップ</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>频率参考</source>
        <translation>周波数基準</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>外部</source>
        <translation>外部</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>内部</source>
        <translation>内部</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>频率偏置</source>
        <translation>周波数オフセット</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>参考电平</source>
        <translation>基準レベル</translation>
    </message>
    <message>
        <location line="+87"/>
        <source>刻度</source>
        <translation>目盛/Div</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>衰减器</source>
        <translation>アッテネータ</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>参考偏置</source>
        <translation>基準オフセット</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>刻度类型</source>
        <translation>スケールタイプ</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>对数</source>
        <translation>対数</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>线性</source>
        <translation>リニア</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>前置放大</source>
        <translation>プリアンプ</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>关闭</source>
        <translation>オフ</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>打开</source>
        <translation>オン</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>自动衰减</source>
        <translation>自動ATT</translation>
    </message>
    <message>
        <location line="+63"/>
        <location line="+150"/>
        <source>选择分段</source>
        <translation>セグメント</translation>
    </message>
    <message>
        <location line="-133"/>
        <source>扫描分辨率带宽</source>
        <translation>スキャンRBW</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>计量分辨率带宽</source>
        <translation>メータRBW</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>扫描模式</source>
        <translation>スキャンモード</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+175"/>
        <source>连续</source>
        <translation>連続</translation>
    </message>
    <message>
        <location line="-170"/>
        <location line="+157"/>
        <source>单次</source>
        <translation>シングル</translation>
    </message>
    <message>
        <location line="-149"/>
        <source>扫描次数</source>
        <translation>スキャン回数</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>分辨率带宽/步进</source>
        <translation>RBW/ステップ</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+63"/>
        <source>驻留时间</source>
        <translation>ドウェル時間</translation>
    </message>
    <message>
        <location line="+92"/>
        <location filename="../../ui/panels/emi/emisettingsform.cpp" line="+93"/>
        <source>扫宽</source>
        <translation>スパン</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>CISPR频段</source>
        <translation>CISPRバンド</translation>
    </message>
    <message>
        <location filename="../../ui/panels/emi/emisettingsform.cpp" line="-1"/>
        <source>频率</source>
        <translation>周波数</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>幅度</source>
        <translation>振幅</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>带宽</source>
        <translation>帯域幅</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>扫描</source>
        <translation>スキャン</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>计量</source>
        <translation>メータ</translation>
    </message>
</context>
<context>
    <name>EMISignalListForm</name>
    <message>
        <location filename="../../ui/panels/emi/emisignallistform.ui" line="+42"/>
        <source>选择信号</source>
        <translation>信号選択</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>排序</source>
        <translation>ソート基準</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../../ui/panels/emi/emisignallistform.cpp" line="+492"/>
        <source>频率</source>
        <translation>周波数</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>检波结果1</source>
        <translation>検波結果1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>检波结果2</source>
        <translation>検波結果2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>检波结果3</source>
        <translation>検波結果3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>差值结果1</source>
        <translation>デルタ結果1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>差值结果2</source>
        <translation>デルタ結果2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>差值结果3</source>
        <translation>デルタ結果3</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>顺序</source>
        <translation>順序</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>升序</source>
        <translation>昇順</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>降序</source>
        <translation>降順</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>标记信号</source>
        <translation>信号をマーク</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>清除标记</source>
        <translation>マーク解除</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>标记全部</source>
        <translation>すべてマーク</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>清除所有标记</source>
        <translation>全マーク解除</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>删除信号</source>
        <translation>信号削除</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>删除标记</source>
        <translation>マーク済み削除</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>删除全部</source>
        <translation>すべて削除</translation>
    </message>
    <message>
        <location filename="../../ui/panels/emi/emisignallistform.cpp" line="+0"/>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>频标</source>
        <translation>マーク</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>迹线</source>
        <translation>トレース</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>正峰幅度</source>
        <translation>ピーク振幅</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>准峰值幅度</source>
        <translation>QP振幅</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>有效值平均幅度</source>
        <translation>RMS平均振幅</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>正峰差值△</source>
        <translation>ピーク LL1△</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>准峰值差值△</source>
        <translation>QP LL1△</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>有效值平均差值△</source>
        <translation>RMS平均 LL1△</translation>
    </message>
</context>
<context>
    <name>EMITestSEG</name>
    <message>
        <location filename="../../emi/emitestseg.cpp" line="+168"/>
        <source>CISPR配置错误</source>
        <translation>CISPR設定エラー</translation>
    </message>
</context>
<context>
    <name>EMITestStandard</name>
    <message>
        <location filename="../../emi/emiteststandard.cpp" line="+117"/>
        <source>超出最大扫描频率</source>
        <translation>最大スキャン周波数を超えています</translation>
    </message>
</context>
<context>
    <name>EMIUI</name>
    <message>
        <location filename="../../ui/modes/emiui.cpp" line="+64"/>
        <source>EMI设置</source>
        <translation>EMI設定</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>EMI测量</source>
        <translation>EMI測定</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>天线配置</source>
        <translation>アンテナ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CISPR频段</source>
        <translation>CISPRバンド</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Limit</source>
        <translation>リミット</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>信号表</source>
        <translation>信号リスト</translation>
    </message>
</context>
<context>
    <name>EMIWaveForm</name>
    <message>
        <location filename="../../ui/display/frames/emiwaveform.cpp" line="+39"/>
        <source>驻留时间</source>
        <translation>ドウェル時間</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>单次</source>
        <translation>シングル</translation>
    </message>
</context>
<context>
    <name>ExpandableWindow</name>
    <message>
        <location filename="../../ui/frame/connect/expandablewindow.ui" line="+74"/>
        <source>新建</source>
        <translation>新規</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>删除</source>
        <translation>削除</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>编辑</source>
        <translation>編集</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>下次自动连接设备</source>
        <translation>次回自動的に接続</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>连接</source>
        <translation>接続</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>关闭</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <location filename="../../ui/frame/connect/expandablewindow.cpp" line="+73"/>
        <location line="+27"/>
        <location line="+17"/>
        <location line="+18"/>
        <source>设备管理</source>
        <translation>デバイスマネージャ</translation>
    </message>
    <message>
        <location line="-17"/>
        <source>设备列表最多显示 %1 个设备，另有 %2 个已保存的设备未显示</source>
        <translation>デバイスリストには最大 %1 台まで表示されます。保存済みのデバイスがあと %2 台表示されていません</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>无法保存设备列表：</source>
        <translation>デバイスリストを保存できません: </translation>
    </message>
    <message>
        <location line="+9"/>
        <source>端口</source>
        <translation>ポート</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>波特率</source>
        <translation>ボーレート</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>序列号</source>
        <translation>シリアル番号</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>连接信息</source>
        <translation>接続情報</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>连接出错</source>
        <translation>接続エラー</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>未选择仪器。请在列表中选择一台仪器，或新建一台。</source>
        <translation>測定器が選択されていません。リストから選択するか、新規に追加してください。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>已连接到一台仪器。请先断开当前连接，再连接另一台。</source>
        <translation>すでに測定器に接続されています。先に切断してから、別の測定器に接続してください。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>上一个连接仍在建立或断开中。请稍候再试。</source>
        <translation>前回の接続をまだ確立中または切断中です。しばらくしてから再試行してください。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>向导</source>
        <translation>ウィザード</translation>
    </message>
</context>
<context>
    <name>FileDownloadManager</name>
    <message>
        <location filename="../../hub/download/filedownloadmanager.cpp" line="+87"/>
        <location line="+2"/>
        <source>文件下载状态</source>
        <translation>ダウンロード状況</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>下载完成</source>
        <translation>ダウンロード完了</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>以下文件下载失败：</source>
        <translation>次のファイルをダウンロードできませんでした: </translation>
    </message>
    <message>
        <location filename="../../ui/frame/dialogs/filedownloadswidget.cpp" line="+29"/>
        <location line="+47"/>
        <source>文件下载</source>
        <translation>ファイルダウンロード</translation>
    </message>
</context>
<context>
    <name>FileDownloadsWidget</name>
    <message>
        <location filename="../../ui/frame/dialogs/filedownloadswidget.ui" line="+12"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <location line="+12"/>
        <location filename="../../ui/frame/dialogs/filedownloadswidget.cpp" line="-17"/>
        <source>文件名</source>
        <translation>ファイル名</translation>
    </message>
    <message>
        <location line="+9"/>
        <location filename="../../ui/frame/dialogs/filedownloadswidget.cpp" line="+6"/>
        <source>已下载</source>
        <translation>ダウンロード済み</translation>
    </message>
    <message>
        <location filename="../../ui/frame/dialogs/filedownloadswidget.cpp" line="-4"/>
        <source>等待设备响应…</source>
        <translation>測定器の応答待ち…</translation>
    </message>
</context>
<context>
    <name>FloatingStackedForm</name>
    <message>
        <location filename="../../ui/display/popup/floatingstackedform.ui" line="+78"/>
        <source>频标</source>
        <translation>マーカ</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>类型</source>
        <translation>タイプ</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>关闭</source>
        <translation>オフ</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>常态</source>
        <translation>ノーマル</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>差值</source>
        <translation>デルタ</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>放置到</source>
        <translation>配置先</translation>
    </message>
    <message>
        <location line="+42"/>
        <location line="+215"/>
        <source>峰值高度</source>
        <translation>ピーク偏位</translation>
    </message>
    <message>
        <location line="-167"/>
        <source>频标噪声</source>
        <translation>マーカノイズ</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>峰值</source>
        <translation>ピーク</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>峰值搜索</source>
        <translation>ピークサーチ</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>至中心频率</source>
        <translation>中心周波数へ</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>至参考电平</source>
        <translation>基準レベルへ</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>至起始频率</source>
        <translation>スタート周波数へ</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>至终止频率</source>
        <translation>ストップ周波数へ</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>左峰值</source>
        <translation>左ピーク</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>右峰值</source>
        <translation>右ピーク</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>下一个峰值</source>
        <translation>次のピーク</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>最小峰值</source>
        <translation>最小ピーク</translation>
    </message>
    <message>
        <location line="+43"/>
        <location line="+162"/>
        <location line="+122"/>
        <location line="+108"/>
        <location line="+229"/>
        <source>开启</source>
        <translation>オン</translation>
    </message>
    <message>
        <location line="-607"/>
        <location line="+162"/>
        <location line="+122"/>
        <source>目标迹线</source>
        <translation>トレース</translation>
    </message>
    <message>
        <location line="-225"/>
        <source>搜索模式</source>
        <translation>サーチモード</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>最小</source>
        <translation>最小</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>最大</source>
        <translation>最大</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>排列方式</source>
        <translation>ソート基準</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>幅度</source>
        <translation>振幅</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>频率</source>
        <translation>周波数</translation>
    </message>
    <message>
        <location line="+99"/>
        <source>带宽</source>
        <translation>帯域幅</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+105"/>
        <source>功率</source>
        <translation>電力</translation>
    </message>
    <message>
        <location line="+150"/>
        <source>结果</source>
        <translation>結果</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>操作</source>
        <translation>演算</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>功率差值</source>
        <translation>電力差</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>功率求和</source>
        <translation>電力和</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>对数偏移</source>
        <translation>対数オフセット</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>对数差值</source>
        <translation>対数差</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>偏移</source>
        <translation>オフセット</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>幅值线</source>
        <translation>レベルライン</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>频率线</source>
        <translation>周波数ライン</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>窗口扫描</source>
        <translation>ウィンドウ掃引</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>起始频率</source>
        <translation>スタート周波数</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>终止频率</source>
        <translation>ストップ周波数</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>上限幅值</source>
        <translation>上限レベル</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>下限幅值</source>
        <translation>下限レベル</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>二维</source>
        <translation>2D</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>三维</source>
        <translation>3D</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>区域</source>
        <translation>リミットエリア</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>三阶交调</source>
        <translation>TOI</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>频谱图</source>
        <translation>スペクトログラム</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>时间频谱图</source>
        <translation>時間スペクトログラム</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>三维频谱图</source>
        <translation>3Dスペクトラム</translation>
    </message>
</context>
<context>
    <name>FloatingWindowForm</name>
    <message>
        <location filename="../../ui/display/floating/floatingwindowform.ui" line="+79"/>
        <location filename="../../ui/display/floating/floatingwindowform.cpp" line="+256"/>
        <source>频标</source>
        <translation>マーカ</translation>
    </message>
    <message>
        <location line="+16"/>
        <location filename="../../ui/display/floating/floatingwindowform.cpp" line="+1"/>
        <source>峰值</source>
        <translation>ピーク</translation>
    </message>
    <message>
        <location line="+16"/>
        <location filename="../../ui/display/floating/floatingwindowform.cpp" line="+1"/>
        <source>信道功率</source>
        <translation>チャネル電力</translation>
    </message>
    <message>
        <location line="+16"/>
        <location filename="../../ui/display/floating/floatingwindowform.cpp" line="+1"/>
        <source>占用带宽</source>
        <translation>占有帯域幅</translation>
    </message>
    <message>
        <location line="+16"/>
        <location filename="../../ui/display/floating/floatingwindowform.cpp" line="+1"/>
        <source>迹线运算</source>
        <translation>トレース演算</translation>
    </message>
    <message>
        <location line="+16"/>
        <location filename="../../ui/display/floating/floatingwindowform.cpp" line="+1"/>
        <source>窗口</source>
        <translation>ウィンドウ</translation>
    </message>
    <message>
        <location line="+16"/>
        <location filename="../../ui/display/floating/floatingwindowform.cpp" line="+1"/>
        <source>其他测量</source>
        <translation>その他の測定</translation>
    </message>
</context>
<context>
    <name>Frequency</name>
    <message>
        <location filename="../../model/settings/frequency.cpp" line="+616"/>
        <source>设置内部参考失败</source>
        <translation>内部基準を設定できませんでした</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>设置外部参考失败</source>
        <translation>外部基準を設定できませんでした</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>设置频率轴刻度类型失败</source>
        <translation>周波数軸のスケールタイプを設定できませんでした</translation>
    </message>
</context>
<context>
    <name>Harmonic</name>
    <message>
        <location filename="../../measure/harmonic.cpp" line="+118"/>
        <source>谐波频率超出了可测量的谐波范围</source>
        <translation>高調波周波数が測定可能な高調波範囲を超えています</translation>
    </message>
    <message>
        <location line="+408"/>
        <source>基频</source>
        <translation>基本波</translation>
    </message>
    <message>
        <location line="-166"/>
        <source>谐波测量未等到扫描，已关闭</source>
        <translation>高調波測定は時間内に掃引を受け取れなかったため、オフにしました</translation>
    </message>
    <message>
        <location line="+169"/>
        <source>超出仪器频率范围</source>
        <translation>機器の周波数範囲外</translation>
    </message>
</context>
<context>
    <name>HarmonicListForm</name>
    <message>
        <location filename="../../ui/panels/analysis/harmoniclistform.cpp" line="+66"/>
        <source>谐波</source>
        <translation>高調波</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频率</source>
        <translation>周波数</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>幅度</source>
        <translation>振幅</translation>
    </message>
</context>
<context>
    <name>IntermodDistortionForm</name>
    <message>
        <location filename="../../ui/panels/analysis/intermoddistortionform.cpp" line="+196"/>
        <source>开启</source>
        <translation>オン</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>目标迹线</source>
        <translation>対象トレース</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>低单音频率自动</source>
        <translation>低トーン自動</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>高单音频率自动</source>
        <translation>高トーン自動</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+128"/>
        <source>低单音频率</source>
        <translation>低トーン周波数</translation>
    </message>
    <message>
        <location line="-127"/>
        <location line="+127"/>
        <source>高单音频率</source>
        <translation>高トーン周波数</translation>
    </message>
    <message>
        <location line="-126"/>
        <source>迹线1</source>
        <translation>トレース1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>迹线2</source>
        <translation>トレース2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>迹线3</source>
        <translation>トレース3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>迹线4</source>
        <translation>トレース4</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>迹线5</source>
        <translation>トレース5</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频标</source>
        <translation>マーカ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频率</source>
        <translation>周波数</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>幅度(dBm)</source>
        <translation>振幅 (dBm)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>幅度(dBc)</source>
        <translation>振幅 (dBc)</translation>
    </message>
    <message>
        <location line="+114"/>
        <source>低三阶互调频率</source>
        <translation>下側3次相互変調積</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>高三阶互调频率</source>
        <translation>上側3次相互変調積</translation>
    </message>
</context>
<context>
    <name>LimitMarkerBase</name>
    <message>
        <location filename="../../analysis/limit/limitmarkerbase.cpp" line="+68"/>
        <source>超过最大点数</source>
        <translation>最大ポイント数を超えています</translation>
    </message>
</context>
<context>
    <name>LimitMeas</name>
    <message>
        <location filename="../../analysis/limit/limitmeas.cpp" line="+340"/>
        <source>通过</source>
        <translation>合格</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>失败</source>
        <translation>不合格</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>上限制线</source>
        <translation>上限リミットライン</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>下限制线</source>
        <translation>下限リミットライン</translation>
    </message>
    <message>
        <location line="+99"/>
        <source>保存限制线</source>
        <translation>リミットライン保存</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>保存成功%1</source>
        <translation>保存しました: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>保存失败</source>
        <translation>保存に失敗しました</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>加载限制线</source>
        <translation>リミットライン読込</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>加载成功</source>
        <translation>読み込みました</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>加载失败</source>
        <translation>読み込みに失敗しました</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>超过最大点数</source>
        <translation>最大ポイント数を超えています</translation>
    </message>
</context>
<context>
    <name>LimitMeasForm</name>
    <message>
        <location filename="../../ui/panels/analysis/limitmeasform.ui" line="+26"/>
        <location line="+31"/>
        <source>上限制线</source>
        <translation>上限リミットライン</translation>
    </message>
    <message>
        <location line="-27"/>
        <location line="+28"/>
        <source>下限制线</source>
        <translation>下限リミットライン</translation>
    </message>
    <message>
        <location line="-24"/>
        <source>限制线编辑</source>
        <translation>ライン編集</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>幅度偏移</source>
        <translation>振幅シフト</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>频率偏移</source>
        <translation>周波数シフト</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>保存限制线</source>
        <translation>リミットライン保存</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>加载限制线</source>
        <translation>リミットライン読込</translation>
    </message>
    <message>
        <location line="+35"/>
        <location line="+32"/>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <location line="-31"/>
        <location line="+32"/>
        <source>频率</source>
        <translation>周波数</translation>
    </message>
    <message>
        <location line="-31"/>
        <location line="+32"/>
        <source>幅度</source>
        <translation>振幅</translation>
    </message>
</context>
<context>
    <name>Marker</name>
    <message>
        <location filename="../../analysis/marker/marker.cpp" line="+882"/>
        <location line="+39"/>
        <source>频标</source>
        <translation>Mkr</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>噪声</source>
        <translation>ノイズ</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <location filename="../../measure/measure.cpp" line="+476"/>
        <location line="+14"/>
        <location line="+31"/>
        <source>警告</source>
        <translation>警告</translation>
    </message>
    <message>
        <location line="-44"/>
        <location line="+14"/>
        <source>无法写入记录文件</source>
        <translation>ログファイルに書き込めません</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>保存状态</source>
        <translation>保存状態</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>保存的路径</source>
        <translation>保存先</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>选择保存的位置</source>
        <translation>保存場所を選択</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>创建文件夹失败</source>
        <translation>フォルダを作成できませんでした</translation>
    </message>
    <message>
        <location line="-147"/>
        <source>预设文件中同时打开了多项测量，只打开了第一项</source>
        <translation>プリセットファイルで複数の測定がオンになっています。最初の測定のみオンにしました</translation>
    </message>
</context>
<context>
    <name>MeasurementsForm</name>
    <message>
        <location filename="../../ui/panels/analysis/measurementsform.ui" line="+86"/>
        <location filename="../../ui/panels/analysis/measurementsform.cpp" line="+120"/>
        <source>迹线</source>
        <translation>トレース</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+348"/>
        <source>类型</source>
        <translation>タイプ</translation>
    </message>
    <message>
        <location line="-341"/>
        <source>检波</source>
        <translation>検波</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>平均次数</source>
        <translation>平均回数</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>颜色</source>
        <translation>色</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>复制至</source>
        <translation>コピー先</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>交换</source>
        <translation>交換</translation>
    </message>
    <message>
        <location line="+32"/>
        <location line="+150"/>
        <location line="+40"/>
        <location line="+261"/>
        <location line="+466"/>
        <location line="+202"/>
        <location line="+157"/>
        <location line="+144"/>
        <location line="+35"/>
        <location line="+35"/>
        <source>迹线1</source>
        <translation>トレース1</translation>
    </message>
    <message>
        <location line="-1485"/>
        <location line="+150"/>
        <location line="+40"/>
        <location line="+261"/>
        <location line="+466"/>
        <location line="+202"/>
        <location line="+157"/>
        <location line="+144"/>
        <location line="+35"/>
        <location line="+35"/>
        <source>迹线2</source>
        <translation>トレース2</translation>
    </message>
    <message>
        <location line="-1485"/>
        <location line="+150"/>
        <location line="+40"/>
        <location line="+261"/>
        <location line="+466"/>
        <location line="+202"/>
        <location line="+157"/>
        <location line="+144"/>
        <location line="+35"/>
        <location line="+35"/>
        <source>迹线3</source>
        <translation>トレース3</translation>
    </message>
    <message>
        <location line="-1485"/>
        <location line="+150"/>
        <location line="+40"/>
        <location line="+261"/>
        <location line="+466"/>
        <location line="+202"/>
        <location line="+157"/>
        <location line="+144"/>
        <location line="+35"/>
        <location line="+35"/>
        <source>迹线4</source>
        <translation>トレース4</translation>
    </message>
    <message>
        <location line="-1485"/>
        <location line="+150"/>
        <location line="+40"/>
        <location line="+261"/>
        <location line="+466"/>
        <location line="+202"/>
        <location line="+157"/>
        <location line="+144"/>
        <location line="+35"/>
        <location line="+35"/>
        <source>迹线5</source>
        <translation>トレース5</translation>
    </message>
    <message>
        <location line="-1474"/>
        <source>刷新</source>
        <translation>クリアライト</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>最大保持</source>
        <translation>MAXホールド</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>最小保持</source>
        <translation>MINホールド</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>平均</source>
        <translation>平均</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>查看</source>
        <translation>ビュー</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>消隐</source>
        <translation>ブランク</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>正峰</source>
        <translation>+ピーク</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>负峰</source>
        <translation>−ピーク</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>采样</source>
        <translation>サンプル</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+340"/>
        <source>常态</source>
        <translation>ノーマル</translation>
    </message>
    <message>
        <location line="-335"/>
        <source>电压平均</source>
        <translation>電圧平均</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>有效值平均</source>
        <translation>RMS平均</translation>
    </message>
    <message>
        <location line="+130"/>
        <source>刷新</source>
        <comment>restart the trace</comment>
        <translation>リフレッシュ</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message>
        <location line="+30"/>
        <location filename="../../ui/panels/analysis/measurementsform.cpp" line="+1"/>
        <source>频标</source>
        <translation>マーカ</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>放置到</source>
        <translation>配置先</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+709"/>
        <source>频率</source>
        <translation>周波数</translation>
    </message>
    <message>
        <location line="-702"/>
        <source>差值频率</source>
        <translation>デルタ周波数</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>峰值搜索</source>
        <translation>ピークサーチ</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+535"/>
        <source>峰值高度</source>
        <translation>ピーク偏位</translation>
    </message>
    <message>
        <location line="-521"/>
        <source>NdB大小</source>
        <translation>NdB値</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>频标噪声</source>
        <translation>マーカノイズ</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>更新</source>
        <translation>更新</translation>
    </message>
    <message>
        <location line="+82"/>
        <source>关闭</source>
        <translation>オフ</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>差值</source>
        <translation>デルタ</translation>
    </message>
    <message>
        <location line="+192"/>
        <source>至频率扫宽Δ</source>
        <translation>スパンへΔ</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>至中心频率Δ</source>
        <translation>中心へΔ</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>至频率步进</source>
        <translation>周波数ステップへ</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>至中心频率</source>
        <translation>中心周波数へ</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>至起始频率</source>
        <translation>スタート周波数へ</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>至终止频率</source>
        <translation>ストップ周波数へ</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>至参考电平</source>
        <translation>基準レベルへ</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>下一峰值</source>
        <translation>次のピーク</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>左峰值</source>
        <translation>左ピーク</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>右峰值</source>
        <translation>右ピーク</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>最小峰值</source>
        <translation>最小ピーク</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>最大峰值</source>
        <translation>最大ピーク</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>峰峰值</source>
        <translation>ピーク-ピーク</translation>
    </message>
    <message>
        <location line="+26"/>
        <location line="+216"/>
        <location line="+164"/>
        <location line="+123"/>
        <source>开启</source>
        <translation>オン</translation>
    </message>
    <message>
        <location line="-496"/>
        <location line="+216"/>
        <location line="+164"/>
        <source>目标迹线</source>
        <translation>対象トレース</translation>
    </message>
    <message>
        <location line="-366"/>
        <source>搜索模式</source>
        <translation>サーチモード</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>排列方式</source>
        <translation>ソート順</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>最大峰值数量</source>
        <translation>最大ピーク数</translation>
    </message>
    <message>
        <location line="+107"/>
        <source>最小</source>
        <translation>最小</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>最大</source>
        <translation>最大</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>幅度</source>
        <translation>振幅</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>带宽</source>
        <translation>帯域幅</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>功率</source>
        <translation>電力</translation>
    </message>
    <message>
        <location line="+106"/>
        <location filename="../../ui/panels/analysis/measurementsform.cpp" line="+402"/>
        <source>开始记录</source>
        <translation>ログ記録開始</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>更改目录</source>
        <translation>フォルダ変更</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>功率%</source>
        <translation>電力 %</translation>
    </message>
    <message>
        <location line="+130"/>
        <source>结果</source>
        <translation>結果</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>操作</source>
        <translation>演算</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>偏移</source>
        <translation>オフセット</translation>
    </message>
    <message>
        <location line="+150"/>
        <source>功率差值</source>
        <translation>電力差</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>功率求和</source>
        <translation>電力和</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>对数偏移</source>
        <translation>対数オフセット</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>对数差值</source>
        <translation>対数差</translation>
    </message>
    <message>
        <location line="+56"/>
        <location filename="../../ui/panels/analysis/measurementsform.cpp" line="-396"/>
        <source>窗口测量</source>
        <translation>ウィンドウ測定</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>幅值线</source>
        <translation>振幅ライン</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>频率线</source>
        <translation>周波数ライン</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>窗口扫描</source>
        <translation>ウィンドウ掃引</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>起始频率</source>
        <translation>スタート周波数</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>终止频率</source>
        <translation>ストップ周波数</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>上限幅值</source>
        <translation>上限</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>下限幅值</source>
        <translation>下限</translation>
    </message>
    <message>
        <location line="+265"/>
        <source>二维频谱图</source>
        <translation>2Dスペクトログラム</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>三维频谱图</source>
        <translation>3Dスペクトログラム</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>区域测量</source>
        <translation>エリア測定</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>三阶交调失真测量</source>
        <translation>TOI測定</translation>
    </message>
    <message>
        <location line="+135"/>
        <source>重置数据</source>
        <translation>データリセット</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>展开与收起</source>
        <translation>展開/折りたたみ</translation>
    </message>
    <message>
        <location filename="../../ui/panels/analysis/measurementsform.cpp" line="-5"/>
        <source>占用带宽</source>
        <translation>占有帯域幅</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>迹线运算</source>
        <translation>トレース演算</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>峰值列表</source>
        <translation>ピークリスト</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>信道功率</source>
        <translation>チャネル電力</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>其他测量</source>
        <translation>その他の測定</translation>
    </message>
    <message>
        <location line="+259"/>
        <source>复位全部</source>
        <translation>すべてリセット</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>复位迹线</source>
        <translation>トレースリセット</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>复位频标</source>
        <translation>マーカリセット</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>复位峰值</source>
        <translation>ピークリセット</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>复位信道功率</source>
        <translation>チャネル電力リセット</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>复位占用带宽</source>
        <translation>占有帯域幅リセット</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>复位迹线运算</source>
        <translation>トレース演算リセット</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>复位窗口测量</source>
        <translation>ウィンドウ測定リセット</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>复位其他测量</source>
        <translation>その他の測定リセット</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>全部收起</source>
        <translation>すべて折りたたむ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>全部展开</source>
        <translation>すべて展開</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>自动关闭</source>
        <translation>自動クローズ</translation>
    </message>
    <message>
        <location line="+123"/>
        <source>停止记录</source>
        <translation>ログ記録停止</translation>
    </message>
</context>
<context>
    <name>ModulationForm</name>
    <message>
        <location filename="../../ui/panels/demod/modulationform.cpp" line="+130"/>
        <source>当前</source>
        <translation>現在値</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>最大值</source>
        <translation>最大値</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>最小值</source>
        <translation>最小値</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>平均</source>
        <translation>平均</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频率</source>
        <translation>変調周波数</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+22"/>
        <source>深度</source>
        <translation>変調度</translation>
    </message>
    <message>
        <location line="-22"/>
        <source>失真度</source>
        <translation>歪率</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>信纳比</source>
        <translation>SINAD</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>偏差</source>
        <translation>偏移</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>相位</source>
        <translation>位相</translation>
    </message>
    <message>
        <source>记录不足两个调制周期，无法测量频率：请减小中频带宽</source>
        <translation>記録が変調周期の2周期に満たないため、周波数を測定できません：IF帯域幅を狭くしてください</translation>
    </message>
</context>
<context>
    <name>ModulationPlotForm</name>
    <message>
        <location filename="../../ui/display/plot/modulationplotform.cpp" line="+148"/>
        <source>等待触发</source>
        <translation>トリガ待ち</translation>
    </message>
</context>
<context>
    <name>ModulationSettingsForm</name>
    <message>
        <location filename="../../ui/panels/demod/modulationsettingsform.ui" line="+67"/>
        <source>测量</source>
        <translation>測定</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>颜色</source>
        <translation>色</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>数据复位</source>
        <translation>データリセット</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>频率参考</source>
        <translation>周波数基準</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>外部</source>
        <translation>外部</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>内部</source>
        <translation>内部</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>载波频率</source>
        <translation>キャリア</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>参考电平</source>
        <translation>基準レベル</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>前置放大</source>
        <translation>プリアンプ</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>解调带宽</source>
        <translation>復調帯域幅</translation>
    </message>
    <message>
        <location line="+68"/>
        <location line="+124"/>
        <location line="+108"/>
        <location line="+137"/>
        <source>参考值</source>
        <translation>基準値</translation>
    </message>
    <message>
        <location line="-352"/>
        <location line="+124"/>
        <location line="+124"/>
        <location line="+151"/>
        <source>位置</source>
        <translation>位置</translation>
    </message>
    <message>
        <location line="-366"/>
        <location line="+124"/>
        <location line="+124"/>
        <location line="+151"/>
        <source>刻度</source>
        <translation>目盛/Div</translation>
    </message>
    <message>
        <location line="-363"/>
        <location line="+108"/>
        <location line="+137"/>
        <location line="+135"/>
        <source>刻度自动</source>
        <translation>オートスケール</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>AF触发</source>
        <translation>AFトリガ</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>关闭</source>
        <translation>オフ</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>开启</source>
        <translation>オン</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>触发沿</source>
        <translation>スロープ</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>上升沿</source>
        <translation>立ち上がり</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>下降沿</source>
        <translation>立ち下がり</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>触发模式</source>
        <translation>トリガモード</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>连续</source>
        <translation>連続</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>单次</source>
        <translation>シングル</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>触发深度</source>
        <translation>トリガ変調度</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>触发幅度</source>
        <translation>トリガレベル</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>触发延时</source>
        <translation>トリガ遅延</translation>
    </message>
    <message>
        <location filename="../../ui/panels/demod/modulationsettingsform.cpp" line="+100"/>
        <source>调制</source>
        <translation>変調</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频率</source>
        <translation>周波数</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>幅度</source>
        <translation>振幅</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>带宽</source>
        <translation>帯域幅</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>深度轴</source>
        <translation>変調度軸</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>偏差轴</source>
        <translation>偏移軸</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>相位轴</source>
        <translation>位相軸</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>时间轴</source>
        <translation>時間軸</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>触发</source>
        <translation>トリガ</translation>
    </message>
</context>
<context>
    <name>ModulationUI</name>
    <message>
        <location filename="../../ui/modes/modulationui.cpp" line="+33"/>
        <source>调制测量</source>
        <translation>変調測定</translation>
    </message>
</context>
<context>
    <name>ModulationWaveForm</name>
    <message>
        <location filename="../../ui/display/frames/modulationwaveform.cpp" line="+144"/>
        <location line="+8"/>
        <source>时间</source>
        <translation>時間</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>载波频率</source>
        <translation>キャリア</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>带宽</source>
        <translation>IFBW</translation>
    </message>
</context>
<context>
    <name>MoreMeasurementsForm</name>
    <message>
        <location filename="../../ui/panels/analysis/moremeasurementsform.ui" line="+69"/>
        <location line="+140"/>
        <location line="+107"/>
        <source>开启</source>
        <translation>オン</translation>
    </message>
    <message>
        <location line="-240"/>
        <source>隐藏迹线</source>
        <translation>トレース非表示</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>目标迹线</source>
        <translation>対象トレース</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>类型</source>
        <translation>タイプ</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>点半径</source>
        <translation>点半径</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>点半径自动</source>
        <translation>点半径自動</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>迹线1</source>
        <translation>トレース1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>迹线2</source>
        <translation>トレース2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>迹线3</source>
        <translation>トレース3</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>迹线4</source>
        <translation>トレース4</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>迹线5</source>
        <translation>トレース5</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>基于迹线</source>
        <translation>トレース基準</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>基于信号点</source>
        <translation>信号点基準</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>基频</source>
        <translation>基本波</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>谐波个数</source>
        <translation>高調波数</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>分辨带宽</source>
        <translation>RBW</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>分辨带宽自动</source>
        <translation>RBW自動</translation>
    </message>
    <message>
        <location line="+86"/>
        <source>自动调幅</source>
        <translation>振幅自動</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>起始频偏</source>
        <translation>スタートオフセット</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>终止频偏</source>
        <translation>ストップオフセット</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>载波频率</source>
        <translation>キャリア周波数</translation>
    </message>
    <message>
        <location filename="../../ui/panels/analysis/moremeasurementsform.cpp" line="+76"/>
        <source>余辉</source>
        <translation>パーシスタンス</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>谐波</source>
        <translation>高調波</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>相位噪声</source>
        <translation>位相雑音</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频谱发射模板</source>
        <translation>スペクトラムエミッションマスク</translation>
    </message>
</context>
<context>
    <name>PeakTableForm</name>
    <message>
        <location filename="../../ui/panels/analysis/peaktableform.cpp" line="+80"/>
        <source>峰值</source>
        <translation>ピーク</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频率</source>
        <translation>周波数</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>幅度</source>
        <translation>振幅</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频率差值</source>
        <translation>周波数差</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>幅度差值</source>
        <translation>振幅差</translation>
    </message>
</context>
<context>
    <name>PhaseNoise</name>
    <message>
        <location filename="../../measure/phasenoise.cpp" line="+296"/>
        <source>相位噪声测量未等到扫描，已关闭</source>
        <translation>位相雑音測定は時間内に掃引を受け取れなかったため、オフにしました</translation>
    </message>
</context>
<context>
    <name>PhaseNoiseListForm</name>
    <message>
        <location filename="../../ui/panels/analysis/phasenoiselistform.cpp" line="+81"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>位置</source>
        <translation>位置</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频偏</source>
        <translation>オフセット</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>迹线1</source>
        <translation>トレース1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>迹线2</source>
        <translation>トレース2</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>正在测量频偏 %1 至 %2</source>
        <translation>オフセット %1 ～ %2 を測定中</translation>
    </message>
</context>
<context>
    <name>PlaybackOverviewMapForm</name>
    <message>
        <location filename="../../ui/panels/recording/playbackoverviewmapform.ui" line="+56"/>
        <location filename="../../ui/panels/recording/playbackoverviewmapform.cpp" line="+77"/>
        <source>峰值</source>
        <translation>ピーク</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>起始时间</source>
        <translation>開始時刻</translation>
    </message>
    <message>
        <location line="+12"/>
        <location filename="../../ui/panels/recording/playbackoverviewmapform.cpp" line="-24"/>
        <source>分辨率</source>
        <translation>分解能</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>终止时间</source>
        <translation>終了時刻</translation>
    </message>
    <message>
        <location filename="../../ui/panels/recording/playbackoverviewmapform.cpp" line="+2"/>
        <source>起始</source>
        <translation>開始</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>终止</source>
        <translation>終了</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>已跳过损坏的数据块: %1</source>
        <translation>破損ブロックをスキップ: %1</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../../core/values/detectvariant.cpp" line="+22"/>
        <source>正峰</source>
        <translation>+ピーク</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>负峰</source>
        <translation>−ピーク</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>采样</source>
        <translation>サンプル</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>常态</source>
        <translation>ノーマル</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>电压平均</source>
        <translation>電圧平均</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>有效值平均</source>
        <translation>RMS平均</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>准峰值</source>
        <translation>準尖頭値</translation>
    </message>
    <message>
        <location filename="../../core/values/durationvariant.cpp" line="+111"/>
        <source>天</source>
        <translation>d</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+4"/>
        <source>小时</source>
        <translation>h</translation>
    </message>
    <message>
        <location line="-4"/>
        <location line="+4"/>
        <location line="+4"/>
        <source>分钟</source>
        <translation>min</translation>
    </message>
    <message>
        <location line="-7"/>
        <location line="+4"/>
        <location line="+3"/>
        <location line="+1"/>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <location filename="../../core/values/statetracevariant.cpp" line="+21"/>
        <source>刷新</source>
        <translation>クリアライト</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>最大保持</source>
        <translation>MAXホールド</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>最小保持</source>
        <translation>MINホールド</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>平均</source>
        <translation>平均</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>查看</source>
        <translation>ビュー</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>消隐</source>
        <translation>ブランク</translation>
    </message>
</context>
<context>
    <name>SEM</name>
    <message>
        <location filename="../../measure/semmeasurement.cpp" line="+211"/>
        <source>频谱发射模板测量未等到扫描，已关闭</source>
        <translation>スペクトラム放射マスク測定は時間内に掃引を受け取れなかったため、オフにしました</translation>
    </message>
</context>
<context>
    <name>SemForm</name>
    <message>
        <location filename="../../ui/panels/analysis/semform.ui" line="+40"/>
        <location line="+89"/>
        <location line="+349"/>
        <source>开启</source>
        <translation>オン</translation>
    </message>
    <message>
        <location line="-431"/>
        <source>中心频率</source>
        <translation>中心周波数</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>参考电平</source>
        <translation>基準レベル</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>配置模板</source>
        <translation>テンプレート</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>调制</source>
        <translation>変調</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>信道带宽</source>
        <translation>チャネル帯域幅</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>信道化</source>
        <translation>チャネル化</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+646"/>
        <source>用户</source>
        <translation>ユーザー</translation>
    </message>
    <message>
        <location line="-576"/>
        <source>复位</source>
        <translation>リセット</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>通道整合带宽</source>
        <translation>チャネル積分帯域幅</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>通道扫宽</source>
        <translation>チャネルスパン</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+205"/>
        <source>分辨率带宽自动</source>
        <translation>RBW自動</translation>
    </message>
    <message>
        <location line="-198"/>
        <location line="+205"/>
        <source>分辨率带宽</source>
        <translation>RBW</translation>
    </message>
    <message>
        <location line="-198"/>
        <source>测量参考类型</source>
        <translation>測定基準タイプ</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>载波总功率参考值自动</source>
        <translation>総電力基準 自動</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>载波总功率参考值</source>
        <translation>総電力基準</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>功率谱密度参考值自动</source>
        <translation>PSD基準 自動</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>功率谱密度参考值</source>
        <translation>PSD基準</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>功率谱密度</source>
        <translation>PSD</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>载波总功率</source>
        <translation>総電力</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>选择偏移</source>
        <translation>オフセット選択</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>起始频率</source>
        <translation>スタート周波数</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>终止频率</source>
        <translation>ストップ周波数</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>通过/失败模板</source>
        <translation>合否判定マスク</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>绝对起始幅度</source>
        <translation>絶対スタートレベル</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>绝对终止幅度</source>
        <translation>絶対ストップレベル</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>绝对终止幅度自动</source>
        <translation>絶対ストップレベル自動</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>相对起始幅度</source>
        <translation>相対スタートレベル</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>相对终止幅度</source>
        <translation>相対ストップレベル</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>相对终止幅度自动</source>
        <translation>相対ストップレベル自動</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>相对</source>
        <translation>相対</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>绝对</source>
        <translation>絶対</translation>
    </message>
    <message>
        <location line="+122"/>
        <location filename="../../ui/panels/analysis/semform.cpp" line="+98"/>
        <source>双工模式</source>
        <translation>複信モード</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>传输</source>
        <translation>伝送</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>芯片速率</source>
        <translation>チップレート</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>最大输出功率</source>
        <translation>最大出力電力</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>附加最大输出功率</source>
        <translation>最大出力電力を加算</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>时分双工</source>
        <translation>TDD</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>频分双工</source>
        <translation>FDD</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>基站</source>
        <translation>基地局</translation>
    </message>
    <message>
        <location filename="../../ui/panels/analysis/semform.cpp" line="-3"/>
        <source>模板</source>
        <translation>テンプレート</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>通道设置</source>
        <translation>チャネル</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>偏移设置</source>
        <translation>オフセット</translation>
    </message>
</context>
<context>
    <name>SemListForm</name>
    <message>
        <location filename="../../ui/panels/analysis/semlistform.cpp" line="+69"/>
        <source>偏移</source>
        <translation>オフセット</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>起始频率</source>
        <translation>スタート周波数</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>终止频率</source>
        <translation>ストップ周波数</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>分辨率带宽</source>
        <translation>RBW</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>较低频率</source>
        <translation>下側周波数</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+1"/>
        <source>峰值(dBm P/F)</source>
        <translation>ピーク (dBm P/F)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>较高频率</source>
        <translation>上側周波数</translation>
    </message>
</context>
<context>
    <name>SemTraceWidget</name>
    <message>
        <location filename="../../ui/display/overlay/semtracewidget.cpp" line="+48"/>
        <source>通道整合带宽</source>
        <translation>チャネル積分帯域幅</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>载波总功率</source>
        <translation>総電力</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>功率谱密度</source>
        <translation>PSD</translation>
    </message>
</context>
<context>
    <name>Spectrum</name>
    <message>
        <location filename="../../hub/spectrum.cpp" line="+586"/>
        <source>Failed to save path</source>
        <translation>パスを保存できませんでした</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>存储数据至本地 %1...</source>
        <translation>データを %1 に保存しています...</translation>
    </message>
</context>
<context>
    <name>SweepPlayback</name>
    <message>
        <location filename="../../recording/sweepplayback.cpp" line="+779"/>
        <source>播放状态</source>
        <translation>再生状態</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>播放失败</source>
        <translation>再生に失敗しました</translation>
    </message>
</context>
<context>
    <name>SweepRecord</name>
    <message>
        <location filename="../../recording/sweeprecord.cpp" line="+455"/>
        <source>记录未开始</source>
        <translation>記録を開始しませんでした</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>记录文件夹仍未写完上一个记录，还有 %1 条迹线等待写入。请等待或选择其他文件夹</source>
        <translation>記録フォルダーは前の記録をまだ書き終えていません。%1 本のトレースが書き込みを待っています。待つか、別のフォルダーを選択してください</translation>
    </message>
    <message>
        <location line="+132"/>
        <source>记录已停止</source>
        <translation>記録を停止しました</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>记录文件夹写入太慢，跟不上扫描，记录已停止。已记录的迹线仍在写入（还有 %1 条）</source>
        <translation>記録フォルダーへの書き込みが遅く、掃引に追いつけないため記録を停止しました。記録済みのトレースは書き込みを続けています（残り %1 本）</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+11"/>
        <source>记录失败</source>
        <translation>記録に失敗しました</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>文件保存</source>
        <translation>ファイル保存</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>数据保存在</source>
        <translation>データ保存先</translation>
    </message>
    <message>
        <location line="-45"/>
        <source>记录文件无法写入，记录已停止。文件保留此前写入的数据</source>
        <translation>記録ファイルに書き込めなかったため、記録を停止しました。ファイルにはそれまでに書き込まれたデータが残っています</translation>
    </message>
</context>
<context>
    <name>SweepRecordingPlaybackForm</name>
    <message>
        <location filename="../../ui/panels/recording/sweeprecordingplaybackform.ui" line="+277"/>
        <source>播放速度</source>
        <translation>再生速度</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>文件位置</source>
        <translation>ファイルの場所</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>局部播放</source>
        <translation>部分再生</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>至最大值</source>
        <translation>最大値へ</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>至最小值</source>
        <translation>最小値へ</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>抽取类型</source>
        <translation>間引きタイプ</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>实时</source>
        <translation>リアルタイム</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+117"/>
        <source>时间</source>
        <translation>時間</translation>
    </message>
    <message>
        <location line="-112"/>
        <location line="+197"/>
        <location filename="../../ui/panels/recording/sweeprecordingplaybackform.cpp" line="+317"/>
        <source>扫描次数</source>
        <translation>掃引回数</translation>
    </message>
    <message>
        <location line="-189"/>
        <source>抽取次数</source>
        <translation>間引き回数</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>抽取时间</source>
        <translation>間引き時間</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>抽取检波器</source>
        <translation>間引き検波器</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>最大保持</source>
        <translation>MAXホールド</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>平均</source>
        <translation>平均</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>开启信道化</source>
        <translation>チャネライザオン</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>信道中心</source>
        <translation>チャネル中心</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>信号间隔</source>
        <translation>チャネル間隔</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>记录停止条件</source>
        <translation>停止条件</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>文件大小</source>
        <translation>ファイルサイズ</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>预设文件大小</source>
        <translation>指定ファイルサイズ</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>预设时间</source>
        <translation>指定時間</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>文件名</source>
        <translation>ファイル名</translation>
    </message>
    <message>
        <location line="+23"/>
        <location filename="../../ui/panels/recording/sweeprecordingplaybackform.cpp" line="-74"/>
        <source>开始记录</source>
        <translation>記録開始</translation>
    </message>
    <message>
        <location line="+14"/>
        <location filename="../../ui/panels/recording/sweeprecordingplaybackform.cpp" line="+76"/>
        <location line="+9"/>
        <source>剩余时间</source>
        <translation>残り時間</translation>
    </message>
    <message>
        <location filename="../../ui/panels/recording/sweeprecordingplaybackform.cpp" line="-14"/>
        <source>记录的迹线更新</source>
        <translation>記録したトレース更新</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>正在写入剩余的迹线</source>
        <translation>残りのトレースを書き込み中</translation>
    </message>
    <message>
        <location filename="../../ui/panels/recording/sweeprecordingplaybackform.ui" line="+7"/>
        <location filename="../../ui/panels/recording/sweeprecordingplaybackform.cpp" line="-22"/>
        <location line="+31"/>
        <source>进度</source>
        <translation>進捗</translation>
    </message>
    <message>
        <location filename="../../ui/panels/recording/sweeprecordingplaybackform.cpp" line="-167"/>
        <source>回放</source>
        <translation>再生</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>记录</source>
        <translation>記録</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>停止记录</source>
        <translation>記録停止</translation>
    </message>
    <message>
        <location line="+394"/>
        <source>选择保存记录文件的位置</source>
        <translation>記録ファイルの保存場所を選択</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>选择文件夹</source>
        <translation>フォルダ選択</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>警告</source>
        <translation>警告</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>设备未连接，无法记录</source>
        <translation>デバイスが接続されていないため、記録できません</translation>
    </message>
</context>
<context>
    <name>SweepSettingsForm</name>
    <message>
        <location filename="../../ui/panels/analysis/sweepsettingsform.ui" line="+83"/>
        <source>频率参考</source>
        <translation>周波数基準</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+476"/>
        <source>刻度类型</source>
        <translation>スケールタイプ</translation>
    </message>
    <message>
        <location line="-463"/>
        <source>频率偏置</source>
        <translation>周波数オフセット</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>扫宽</source>
        <translation>スパン</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>中心频率</source>
        <translation>中心周波数</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>开始频率</source>
        <translation>スタート周波数</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>停止频率</source>
        <translation>ストップ周波数</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>频率步进</source>
        <translation>周波数ステップ</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>自动步进</source>
        <translation>自動ステップ</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>外部</source>
        <translation>外部</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>内部</source>
        <translation>内部</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+602"/>
        <source>对数</source>
        <translation>対数</translation>
    </message>
    <message>
        <location line="-597"/>
        <location line="+602"/>
        <source>线性</source>
        <translation>リニア</translation>
    </message>
    <message>
        <location line="-414"/>
        <source>全扫宽</source>
        <translation>フルスパン</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>零扫宽</source>
        <translation>ゼロスパン</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>上一个扫宽</source>
        <translation>前のスパン</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>下一个扫宽</source>
        <translation>次のスパン</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>参考电平</source>
        <translation>基準レベル</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>刻度</source>
        <translation>目盛/Div</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>衰减器</source>
        <translation>アッテネータ</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>参考偏置</source>
        <translation>基準オフセット</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>前置放大</source>
        <translation>プリアンプ</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>自动衰减</source>
        <translation>自動ATT</translation>
    </message>
    <message>
        <location line="+254"/>
        <source>关闭</source>
        <translation>オフ</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>打开</source>
        <translation>オン</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>自动分辨带宽</source>
        <translation>RBW自動</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>自动视频带宽</source>
        <translation>VBW自動</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>分辨带宽</source>
        <translation>RBW</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>视频带宽</source>
        <translation>VBW</translation>
    </message>
    <message>
        <location line="+172"/>
        <source>自动扫描时间</source>
        <translation>掃引時間自動</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>扫描时间</source>
        <translation>掃引時間</translation>
    </message>
    <message>
        <location line="+89"/>
        <source>单次扫描</source>
        <translation>シングル掃引</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>连续扫描</source>
        <translation>連続掃引</translation>
    </message>
    <message>
        <location filename="../../ui/panels/analysis/sweepsettingsform.cpp" line="+81"/>
        <source>频率</source>
        <translation>周波数</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>幅度</source>
        <translation>振幅</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>带宽</source>
        <translation>帯域幅</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>扫描</source>
        <translation>掃引</translation>
    </message>
</context>
<context>
    <name>TableView</name>
    <message>
        <location filename="../../ui/panels/recording/tableview.cpp" line="+107"/>
        <source>文件名</source>
        <translation>ファイル名</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>时间</source>
        <translation>時間</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>大小</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+153"/>
        <location line="+35"/>
        <location line="+5"/>
        <source>重命名</source>
        <translation>名前の変更</translation>
    </message>
    <message>
        <location line="-192"/>
        <source>删除</source>
        <translation>削除</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>清空全部</source>
        <translation>すべてクリア</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>文件删除</source>
        <translation>ファイル削除</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>从本地删除</source>
        <translation>ディスクから削除</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>取消</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location line="+147"/>
        <location line="+40"/>
        <source>正在播放或记录的文件不能重命名</source>
        <translation>再生中または記録中のファイルは名前を変更できません</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>文件名无效</source>
        <translation>ファイル名が無効です</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>删除文件</source>
        <translation>ファイルを削除</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>删除所有文件</source>
        <translation>すべてのファイルを削除</translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <location filename="../../ui/frame/titlebar/titlebar.ui" line="+55"/>
        <source>设备</source>
        <translation>デバイス</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>文件</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>编辑</source>
        <translation>編集</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>预设</source>
        <translation>プリセット</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>模式</source>
        <translation>モード</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>帮助</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>复位</source>
        <translation>プリセット</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>连续</source>
        <translation>連続</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>单次</source>
        <translation>シングル</translation>
    </message>
</context>
<context>
    <name>TraceConfigForm</name>
    <message>
        <location filename="../../ui/display/popup/traceconfigform.ui" line="+53"/>
        <source>迹线</source>
        <translation>トレース</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>状态</source>
        <translation>状態</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>刷新</source>
        <translation>クリアライト</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>最大保持</source>
        <translation>MAXホールド</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>最小保持</source>
        <translation>MINホールド</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+68"/>
        <source>平均</source>
        <translation>平均</translation>
    </message>
    <message>
        <location line="-63"/>
        <source>查看</source>
        <translation>ビュー</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>消隐</source>
        <translation>ブランク</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>检波</source>
        <translation>検波</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>正峰</source>
        <translation>+ピーク</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>负峰</source>
        <translation>−ピーク</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>采样</source>
        <translation>サンプル</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>常态</source>
        <translation>ノーマル</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>电压平均</source>
        <translation>電圧平均</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>有效值平均</source>
        <translation>RMS平均</translation>
    </message>
</context>
<context>
    <name>UsbTmcDevice</name>
    <message>
        <location filename="../../link/usb/usbtmcdevice.cpp" line="+215"/>
        <source>输入/输出错误</source>
        <translation>入出力エラー</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>无效参数</source>
        <translation>無効なパラメータ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>权限不足</source>
        <translation>アクセス拒否(権限不足)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>找不到此类设备</source>
        <translation>該当するデバイスがありません</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>实体未找到</source>
        <translation>エンティティが見つかりません</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>资源正忙</source>
        <translation>リソースがビジーです</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>操作超时</source>
        <translation>操作がタイムアウトしました</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>溢出</source>
        <translation>オーバーフロー</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>管道错误</source>
        <translation>パイプエラー</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>系统调用被中断</source>
        <translation>システムコールが中断されました</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>内存不足</source>
        <translation>メモリ不足</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>此操作不支持或在此平台上未实现</source>
        <translation>この操作はこのプラットフォームでは未対応または未実装です</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>其他错误</source>
        <translation>その他のエラー</translation>
    </message>
</context>
<context>
    <name>UserParamFile</name>
    <message>
        <location filename="../../hub/preset/userparamfile.cpp" line="+65"/>
        <source>未选择预设文件</source>
        <translation>プリセットファイルが選択されていません</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>无法打开预设文件</source>
        <translation>プリセットファイルを開けません</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>预设文件长度不正确</source>
        <translation>プリセットファイルの長さが正しくありません</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>预设文件校验失败</source>
        <translation>プリセットファイルのチェックサムが一致しません</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>预设文件写入失败</source>
        <translation>プリセットファイルを完全には書き込めませんでした</translation>
    </message>
</context>
<context>
    <name>WaveForm</name>
    <message>
        <location filename="../../ui/display/frames/waveform.cpp" line="+225"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+36"/>
        <source>参考电平</source>
        <translation>基準レベル</translation>
    </message>
    <message>
        <location line="-35"/>
        <location line="+38"/>
        <source>刻度</source>
        <translation>目盛/Div</translation>
    </message>
    <message>
        <location line="-37"/>
        <location line="+36"/>
        <source>衰减</source>
        <translation>ATT</translation>
    </message>
    <message>
        <location line="-33"/>
        <source>分辨率带宽/步进</source>
        <translation>RBW/ステップ</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+67"/>
        <source>分辨带宽</source>
        <translation>RBW</translation>
    </message>
    <message>
        <location line="-66"/>
        <location line="+65"/>
        <source>视频带宽</source>
        <translation>VBW</translation>
    </message>
    <message>
        <location line="-64"/>
        <location line="+16"/>
        <source>起始频率</source>
        <translation>スタート周波数</translation>
    </message>
    <message>
        <location line="-15"/>
        <location line="+14"/>
        <source>中心频率</source>
        <translation>中心周波数</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>停止频率</source>
        <translation>ストップ周波数</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+15"/>
        <source>扫宽</source>
        <translation>スパン</translation>
    </message>
    <message>
        <location line="-14"/>
        <location line="+70"/>
        <source>扫描时间</source>
        <translation>掃引時間</translation>
    </message>
    <message>
        <location line="-57"/>
        <source>终止频率</source>
        <translation>ストップ周波数</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>单次</source>
        <translation>シングル</translation>
    </message>
</context>
<context>
    <name>WindowMeas</name>
    <message>
        <location filename="../../analysis/window/windowmeas.cpp" line="+401"/>
        <source>通过</source>
        <translation>合格</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>失败</source>
        <translation>不合格</translation>
    </message>
</context>
</TS>
