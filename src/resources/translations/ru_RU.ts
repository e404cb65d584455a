<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="zh_CN">
<context>
    <name>Ampt</name>
    <message>
        <location filename="../../model/settings/ampt.cpp" line="+555"/>
        <source>设置幅度轴刻度类型失败</source>
        <translation>Не удалось задать тип шкалы амплитуды</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>设置前置放大器失败</source>
        <translation>Не удалось настроить предусилитель</translation>
    </message>
</context>
<context>
    <name>AnalyseMode</name>
    <message>
        <location filename="../../analysis/mode/analysemode.cpp" line="+392"/>
        <source>保存迹线数据</source>
        <translation>Сохранить данные трассы</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>提醒</source>
        <translation>Уведомление</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>保存文件成功</source>
        <translation>Файл сохранён</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>警告</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>保存文件失败</source>
        <translation>Не удалось сохранить файл</translation>
    </message>
</context>
<context>
    <name>AnalysePresetReader</name>
    <message>
        <location filename="../../analysis/mode/analysepresetreader.cpp" line="+267"/>
        <location filename="../../demod/demodmode.cpp" line="+214"/>
        <source>预设文件中的%1超出范围，未加载</source>
        <translation>Файл предустановки не загружен: значение %1 вне допустимого диапазона</translation>
    </message>
</context>
<context>
    <name>AnalyseTraceWidget</name>
    <message>
        <location filename="../../ui/display/overlay/analysetracewidget.cpp" line="+107"/>
        <source>起始频率</source>
        <translation>Нач. частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>起始功率</source>
        <translation>Нач. мощность</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>停止频率</source>
        <translation>Кон. частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>停止功率</source>
        <translation>Кон. мощность</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>占用带宽</source>
        <translation>Заним. полоса</translation>
    </message>
</context>
<context>
    <name>AnalyseUI</name>
    <message>
        <location filename="../../ui/modes/analyseui.cpp" line="+168"/>
        <source>扫描设置</source>
        <translation>Развёртка</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>测量</source>
        <translation>Измерение</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>更多</source>
        <translation>Ещё</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>扫描记录和回放</source>
        <translation>Запись/воспроизв.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>区域测量</source>
        <translation>Измерение области</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>三阶交调失真</source>
        <translation>TOI</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>信道功率</source>
        <translation>Мощность канала</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>峰值表</source>
        <translation>Таблица пиков</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>总览图</source>
        <translation>Общий вид</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频谱图</source>
        <translation>Спектр</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>时间频谱图</source>
        <translation>Спектрограмма</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>三维频谱图</source>
        <translation>3D-спектр</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>谐波</source>
        <translation>Гармоники</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>相位噪声</source>
        <translation>Фазовый шум</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频谱发射模板</source>
        <translation>Маска излучения</translation>
    </message>
</context>
<context>
    <name>AnalyseWaveForm</name>
    <message>
        <location filename="../../ui/display/frames/analysewaveform.cpp" line="+51"/>
        <source>记录</source>
        <translation>Запись</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>回放</source>
        <translation>Воспроизв.</translation>
    </message>
</context>
<context>
    <name>AntennaeInfo</name>
    <message>
        <location filename="../../emi/antennaeinfo.cpp" line="+147"/>
        <location line="+258"/>
        <source>超过最大点数</source>
        <translation>Превышено максимальное число точек</translation>
    </message>
    <message>
        <location line="-109"/>
        <source>文件名无效</source>
        <translation>Недопустимое имя файла</translation>
    </message>
    <message>
        <source>天线表数值超出范围（增益 %1 至 %2 dB），保留原表</source>
        <translation>Значения таблицы антенны вне диапазона (усиление от %1 до %2 дБ); прежняя таблица сохранена</translation>
    </message>
    <message>
        <location line="+121"/>
        <source>加载天线成功</source>
        <translation>Таблица антенны загружена</translation>
    </message>
    <message>
        <location line="-81"/>
        <location line="+77"/>
        <source>天线表数据无效，保留原表</source>
        <translation>Данные таблицы антенны непригодны; прежняя таблица сохранена</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>保存天线配置成功</source>
        <translation>Конфигурация антенны сохранена</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>保存天线配置失败</source>
        <translation>Конфигурация антенны не сохранена</translation>
    </message>
</context>
<context>
    <name>AppWindow</name>
    <message>
        <location filename="../../ui/frame/appwindow.cpp" line="+405"/>
        <location line="+4"/>
        <source>保存图片</source>
        <translation>Сохранить изображение</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>保存失败</source>
        <translation>Ошибка сохранения</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>保存的位置是</source>
        <translation>Сохранено в</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>保存成功</source>
        <translation>Успешно сохранено</translation>
    </message>
    <message>
        <location line="-168"/>
        <source>已连接</source>
        <translation>Подключено</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>未连接</source>
        <translation>Не подключено</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <location filename="../../application.cpp" line="+224"/>
        <location line="+8"/>
        <source>仪器的实时数据无法使用</source>
        <translation>Данные прибора в реальном времени недоступны</translation>
    </message>
    <message>
        <location line="-6"/>
        <location line="+8"/>
        <source>实时数据已恢复</source>
        <translation>Данные в реальном времени восстановлены</translation>
    </message>
    <message>
        <location line="+127"/>
        <source>连接成功</source>
        <translation>Подключено</translation>
    </message>
    <message>
        <location line="+31"/>
        <location line="+39"/>
        <location line="+18"/>
        <location line="+60"/>
        <source>连接信息</source>
        <translation>Подключение</translation>
    </message>
    <message>
        <location line="-117"/>
        <source>设备标识应答无效，通信无法校准</source>
        <translation>Недопустимый ответ на запрос идентификации; калибровка связи невозможна</translation>
    </message>
    <message>
        <location line="+38"/>
        <location line="+14"/>
        <location line="+64"/>
        <source>与设备断开连接</source>
        <translation>Связь с прибором разорвана</translation>
    </message>
    <message>
        <location line="-77"/>
        <source>连接失败</source>
        <translation>Ошибка подключения</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>设备已断开</source>
        <translation>Прибор отключился</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>设备未连接，无法切换模式</source>
        <translation>Прибор не подключён; переключение режима невозможно</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>切换模式中</source>
        <translation>Переключение режима</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>模式切换</source>
        <translation>Смена режима</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>模式切换超时，设备可能不支持该命令或无响应。</source>
        <translation>Истекло время ожидания переключения режима. Возможно, прибор не поддерживает команду или не отвечает.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>设备未响应身份查询</source>
        <translation>Прибор не ответил на запрос идентификации</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>配置中</source>
        <translation>Настройка</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>配置</source>
        <translation>Конфигурация</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>配置失败</source>
        <translation>Ошибка настройки</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>同步中</source>
        <translation>Синхронизация</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>同步</source>
        <translation>Синхронизация</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>同步失败</source>
        <translation>Ошибка синхронизации</translation>
    </message>
    <message>
        <location filename="../../core/widgets/synctimeoutprompt.cpp" line="+14"/>
        <source>同步超时</source>
        <translation>Тайм-аут синхронизации</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>同步命令超时：</source>
        <translation>Тайм-аут команды синхронизации:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>步骤：%1/%2，通道：%3</source>
        <translation>Шаг: %1/%2, канал: %3</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>重试</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>忽略</source>
        <translation>Пропустить</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>终止</source>
        <translation>Прервать</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>后续命令没同步到都忽略</source>
        <translation>Пропускать все последующие ошибки синхронизации</translation>
    </message>
</context>
<context>
    <name>ChannelPowerForm</name>
    <message>
        <location filename="../../ui/panels/analysis/channelpowerform.cpp" line="+67"/>
        <location line="+166"/>
        <source>禁止</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <location line="-166"/>
        <location line="+166"/>
        <source>开启</source>
        <translation>Вкл.</translation>
    </message>
    <message>
        <location line="-138"/>
        <source>状态</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>偏移</source>
        <translation>Отстройка</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>带宽</source>
        <translation>Полоса</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>下邻道(dBc)</source>
        <translation>Нижн. (dBc)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>下邻道(dBm)</source>
        <translation>Нижн. (dBm)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>上邻道(dBc)</source>
        <translation>Верхн. (dBc)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>上邻道(dBm)</source>
        <translation>Верхн. (dBm)</translation>
    </message>
</context>
<context>
    <name>CircularProgressBar</name>
    <message>
        <location filename="../../ui/frame/dialogs/circularprogressbar.cpp" line="+61"/>
        <source>连接中</source>
        <translation>Подключение</translation>
    </message>
    <message>
        <location line="+126"/>
        <source>关闭</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>ConnectDialogForm</name>
    <message>
        <location filename="../../ui/frame/connect/connectdialogform.ui" line="+74"/>
        <location line="+116"/>
        <source>协议</source>
        <translation>Протокол</translation>
    </message>
    <message>
        <location line="-102"/>
        <location line="+122"/>
        <source>网络</source>
        <translation>Сеть</translation>
    </message>
    <message>
        <location line="-117"/>
        <location line="+122"/>
        <source>串口</source>
        <translation>Послед. порт</translation>
    </message>
    <message>
        <location line="-79"/>
        <source>输入设备的IP地址和端口</source>
        <translation>Введите IP-адрес и порт прибора</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>使用网络协议、USB通信协议或串行通信协议来连接并控制频谱仪</source>
        <translation>Подключение к анализатору спектра и управление им по сети, через USB или последовательный порт</translation>
    </message>
    <message>
        <location line="+95"/>
        <location line="+88"/>
        <location line="+88"/>
        <source>设备名称</source>
        <translation>Имя прибора</translation>
    </message>
    <message>
        <location line="-159"/>
        <source>IP地址</source>
        <translation>IP-адрес</translation>
    </message>
    <message>
        <location line="+27"/>
        <location line="+61"/>
        <source>端口</source>
        <translation>Порт</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>波特率</source>
        <translation>Скорость, бод</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>设备序列号</source>
        <translation>Серийный номер</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>在创建新设备时不使用向导</source>
        <translation>Не использовать мастер при создании прибора</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>返回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>下一步</source>
        <translation>Далее</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../ui/frame/connect/connectdialogform.cpp" line="+199"/>
        <source>输入设备的ip地址和端口</source>
        <translation>Введите IP-адрес и порт прибора</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>选择设备的串口和波特率</source>
        <translation>Выберите последовательный порт и скорость передачи прибора</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>选择设备的序列号</source>
        <translation>Выберите серийный номер прибора</translation>
    </message>
    <message>
        <location line="+210"/>
        <source>IP地址无效，例如 192.168.1.10</source>
        <translation>Недопустимый IP-адрес; пример: 192.168.1.10</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>端口应为 1 到 65535 的整数</source>
        <translation>Порт — целое число от 1 до 65535</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>无可用串口：接好设备后刷新</source>
        <translation>Нет последовательного порта: подключите прибор и обновите список</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>请选择波特率</source>
        <translation>Выберите скорость передачи</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>未找到设备：接好设备后刷新</source>
        <translation>Прибор не найден: подключите его и обновите список</translation>
    </message>
</context>
<context>
    <name>CrashHandler</name>
    <message>
        <location filename="../../core/platform/crashhandler_win.cpp" line="+23"/>
        <source>软件崩溃</source>
        <translation>Сбой приложения</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>请将当前目录下带有DumpFile名称的文件备份给开发者！</source>
        <translation>Отправьте разработчикам файл DumpFile из текущего каталога.</translation>
    </message>
</context>
<context>
    <name>CustomMenu</name>
    <message>
        <location filename="../../ui/frame/menu/custommenu.cpp" line="+42"/>
        <source>获取设备日志</source>
        <translation>Получить журнал прибора</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>设备管理</source>
        <translation>Диспетчер приборов</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>断开连接</source>
        <translation>Отключиться</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+275"/>
        <source>安装驱动程序</source>
        <translation>Установить драйвер</translation>
    </message>
    <message>
        <location line="-273"/>
        <location line="+273"/>
        <source>卸载驱动程序</source>
        <translation>Удалить драйвер</translation>
    </message>
    <message>
        <location line="-271"/>
        <location line="+292"/>
        <source>加载用户配置</source>
        <translation>Загрузить предустановку пользователя</translation>
    </message>
    <message>
        <location line="-290"/>
        <location line="+306"/>
        <location line="+6"/>
        <source>保存用户配置</source>
        <translation>Сохранить предустановку пользователя</translation>
    </message>
    <message>
        <location line="-310"/>
        <location line="+337"/>
        <source>保存为图片</source>
        <translation>Сохранить как изображение</translation>
    </message>
    <message>
        <location line="-335"/>
        <source>保存为图片(以白色为底)</source>
        <translation>Сохранить как изображение (белый фон)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>快速保存图片</source>
        <translation>Быстрое сохранение изображения</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>生成EMI测试报告</source>
        <translation>Создать протокол испытаний EMI</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>默认布局</source>
        <translation>Макет по умолчанию</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>隐藏控制面板</source>
        <translation>Скрыть панели управления</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>显示控制面板</source>
        <translation>Показать панели управления</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>语言</source>
        <translation>Язык</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>扫描</source>
        <translation>Развёртка</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>实时</source>
        <translation>Реальное время</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>零扫宽</source>
        <translation>Нулевой обзор</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>调制分析</source>
        <translation>Анализ модуляции</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>模拟解调</source>
        <translation>Аналоговая демодуляция</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+95"/>
        <location line="+56"/>
        <source>关于Kelvanor</source>
        <translation>О программе Kelvanor</translation>
    </message>
    <message>
        <location line="-28"/>
        <source>软件版本</source>
        <translation>Версия ПО</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>发布日期</source>
        <translation>Дата выпуска</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>支持文档</source>
        <translation>Документация</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>用户手册</source>
        <translation>Руководство пользователя</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>日志文件保存目录</source>
        <translation>Имя новой папки для файлов журнала</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+5"/>
        <location line="+5"/>
        <source>保存日志</source>
        <translation>Сохранить журнал</translation>
    </message>
    <message>
        <location line="-10"/>
        <location line="+87"/>
        <source>文件路径过长</source>
        <translation>Слишком длинный путь к файлу</translation>
    </message>
    <message>
        <location line="-82"/>
        <source>无法创建文件夹 %1</source>
        <translation>Не удаётся создать папку %1</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>加载成功 %1</source>
        <translation>Загружено: %1</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>保存成功 %1</source>
        <translation>Сохранено: %1</translation>
    </message>
    <message>
        <location line="-86"/>
        <source>设备未连接</source>
        <translation>Прибор не подключён</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>此系统无需安装驱动程序：USB 访问只需一条 udev 规则，安装方法见 README。</source>
        <translation>В этой системе не нужно устанавливать драйвер: для доступа по USB достаточно правила udev; порядок установки описан в README.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>警告</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>需断开连接才能安装驱动程序</source>
        <translation>Перед установкой драйвера отключитесь от прибора</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>当前连接协议为USB，需断开连接才能卸载驱动程序</source>
        <translation>Текущее подключение использует USB; перед удалением драйвера отключитесь от прибора</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>EMI测量报告</source>
        <translation>Протокол измерений EMI</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>设备未连接，无法生成报告</source>
        <translation>Прибор не подключён, создать протокол невозможно</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>当前系统不在EMI模式，无法生成报告</source>
        <translation>Система не в режиме EMI, создать протокол невозможно</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>保存EMI测量报告</source>
        <translation>Сохранить протокол измерений EMI</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>生成EMI测量报告失败</source>
        <translation>Не удалось создать протокол измерений EMI</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>生成EMI测量报告成功</source>
        <translation>Протокол измерений EMI создан</translation>
    </message>
</context>
<context>
    <name>DeviceController</name>
    <message>
        <location filename="../../link/worker/devicecontroller.cpp" line="+378"/>
        <source>配置文件缺失或无法读取：%1</source>
        <translation>Файл конфигурации отсутствует или не читается: %1</translation>
    </message>
    <message>
        <location line="+153"/>
        <source>另一台仪器在应答：%1</source>
        <translation>Отвечает другой прибор: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>连接超时</source>
        <translation>Истекло время ожидания подключения</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>设备已断开</source>
        <translation>Прибор отключён</translation>
    </message>
</context>
<context>
    <name>EMIAntennaForm</name>
    <message>
        <location filename="../../ui/panels/emi/emiantennaform.ui" line="+66"/>
        <source>测量方式</source>
        <translation>Режим измер.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>近场</source>
        <translation>Ближняя зона</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>远场</source>
        <translation>Дальняя зона</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+277"/>
        <source>频率</source>
        <translation>Частота</translation>
    </message>
    <message>
        <location line="-254"/>
        <location line="+259"/>
        <source>天线因子</source>
        <translation>Коэф. антенны</translation>
    </message>
    <message>
        <location line="-225"/>
        <source>天线配置</source>
        <translation>Настр. антенны</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>添加</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>插入</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>删除</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>清除</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>保存天线配置</source>
        <translation>Сохранить настройки антенны</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>载入天线配置</source>
        <translation>Загрузить настройки антенны</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>序号</source>
        <translation>№</translation>
    </message>
</context>
<context>
    <name>EMICISPRListForm</name>
    <message>
        <location filename="../../ui/panels/emi/emicisprlistform.ui" line="+81"/>
        <source>选择分段</source>
        <translation>Сегмент</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+266"/>
        <source>起始频率</source>
        <translation>Нач. частота</translation>
    </message>
    <message>
        <location line="-246"/>
        <location line="+251"/>
        <source>终止频率</source>
        <translation>Кон. частота</translation>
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
        <translation>RBW/шаг</translation>
    </message>
    <message>
        <location line="-201"/>
        <source>驻留时间</source>
        <translation>Время выдержки</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+191"/>
        <source>峰值阈值</source>
        <translation>Порог пика</translation>
    </message>
    <message>
        <location line="-171"/>
        <location line="+176"/>
        <source>峰值偏移</source>
        <translation>Смещ. пика</translation>
    </message>
    <message>
        <location line="-130"/>
        <location line="+135"/>
        <source>峰值数量</source>
        <translation>Число пиков</translation>
    </message>
    <message>
        <location line="-109"/>
        <source>加载CISPR</source>
        <translation>Загрузить CISPR</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>保存CISPR</source>
        <translation>Сохранить CISPR</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>序号</source>
        <translation>№</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>分辨带宽</source>
        <translation>RBW</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>驻留时间(ms)</source>
        <translation>Время выдержки</translation>
    </message>
</context>
<context>
    <name>EMIFreq</name>
    <message>
        <location filename="../../emi/emifreq.cpp" line="+394"/>
        <source>超出最大扫描点数</source>
        <translation>Диапазонов сканирования больше, чем может обработать приёмник</translation>
    </message>
</context>
<context>
    <name>EMILimit</name>
    <message>
        <location filename="../../emi/emilimit.cpp" line="+233"/>
        <source>保存限制线</source>
        <translation>Сохранить линию предела</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>保存成功%1</source>
        <translation>Успешно сохранено: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>保存失败</source>
        <translation>Ошибка сохранения</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>加载限制线</source>
        <translation>Загрузить линию предела</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>加载成功</source>
        <translation>Успешно загружено</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>加载失败</source>
        <translation>Ошибка загрузки</translation>
    </message>
    <message>
        <location line="-106"/>
        <source>迹线%1 %2</source>
        <translation>Кривая %1 %2</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>通过</source>
        <translation>Годен</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>失败</source>
        <translation>Не годен</translation>
    </message>
</context>
<context>
    <name>EMILimitForm</name>
    <message>
        <location filename="../../ui/panels/emi/emilimitform.ui" line="+66"/>
        <source>限制线编辑</source>
        <translation>Правка линии</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>正峰 Limit</source>
        <translation>Предел пик</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>准峰值 Limit</source>
        <translation>Предел QP</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>有效值平均 Limit</source>
        <translation>Предел RMS ср.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>幅度偏移</source>
        <translation>Смещ. амплитуды</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>频率偏移</source>
        <translation>Смещ. частоты</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>添加</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>插入</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>删除</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>清除</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>保存限制线</source>
        <translation>Сохранить линию предела</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>加载限制线</source>
        <translation>Загрузить линию предела</translation>
    </message>
    <message>
        <location line="+53"/>
        <location line="+41"/>
        <location line="+41"/>
        <source>序号</source>
        <translation>№</translation>
    </message>
    <message>
        <location line="-77"/>
        <location line="+41"/>
        <location line="+41"/>
        <source>频率</source>
        <translation>Частота</translation>
    </message>
    <message>
        <location line="-77"/>
        <location line="+41"/>
        <location line="+41"/>
        <source>幅度</source>
        <translation>Амплитуда</translation>
    </message>
</context>
<context>
    <name>EMIMeasure</name>
    <message>
        <location filename="../../emi/emimeasure.cpp" line="+510"/>
        <source>仪器未确认暂停</source>
        <translation>Прибор не подтвердил паузу</translation>
    </message>
    <message>
        <location line="-157"/>
        <source>与设备断开连接</source>
        <translation>Связь с прибором разорвана</translation>
    </message>
    <message>
        <location line="-25"/>
        <source>仪器未返回信号列表</source>
        <translation>Прибор не вернул свой список сигналов</translation>
    </message>
    <message>
        <location line="-94"/>
        <source>请导入CISPR</source>
        <translation>Импортируйте проект CISPR</translation>
    </message>
    <message>
        <location line="+431"/>
        <source>加载CISPR失败</source>
        <translation>Не удалось загрузить проект CISPR</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>加载CISPR成功</source>
        <translation>Проект CISPR загружен</translation>
    </message>
    <message>
        <location line="+126"/>
        <source>文件名无效</source>
        <translation>Недопустимое имя файла</translation>
    </message>
    <message>
        <location filename="../../emi/emimeasureproject.cpp" line="+78"/>
        <source>保存CISPR配置失败</source>
        <translation>Не удалось сохранить проект CISPR</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>保存CISPR配置到本地%1...</source>
        <translation>Сохранение проекта CISPR в %1...</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>加载成功 %1</source>
        <translation>Успешно загружено: %1</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>保存成功 %1</source>
        <translation>Успешно сохранено: %1</translation>
    </message>
    <message>
        <location line="-26"/>
        <source>加载CISPR频段</source>
        <translation>Загрузить проект CISPR</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>保存CISPR频段</source>
        <translation>Сохранить проект CISPR</translation>
    </message>
</context>
<context>
    <name>EMIMeasurementsForm</name>
    <message>
        <location filename="../../ui/panels/emi/emimeasurementsform.ui" line="+132"/>
        <location filename="../../ui/panels/emi/emimeasurementsform.cpp" line="+113"/>
        <source>流程</source>
        <translation>Процедура</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>扫描</source>
        <translation>Сканир.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>搜索</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>扫描 &amp; 搜索 &amp; 测量</source>
        <translation>Сканир. &amp; поиск &amp; измер.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>扫描 &amp; 搜索</source>
        <translation>Сканир. &amp; поиск</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>搜索 &amp; 测量</source>
        <translation>Поиск &amp; измер.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>测量</source>
        <translation>Измер.</translation>
    </message>
    <message>
        <location line="+14"/>
        <location filename="../../ui/panels/emi/emimeasurementsform.cpp" line="+163"/>
        <source>开始</source>
        <translation>Пуск</translation>
    </message>
    <message>
        <location line="+55"/>
        <location filename="../../ui/panels/emi/emimeasurementsform.cpp" line="-163"/>
        <source>迹线</source>
        <translation>Трасса</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+402"/>
        <source>迹线1</source>
        <translation>Трасса 1</translation>
    </message>
    <message>
        <location line="-397"/>
        <location line="+402"/>
        <source>迹线2</source>
        <translation>Трасса 2</translation>
    </message>
    <message>
        <location line="-397"/>
        <location line="+402"/>
        <source>迹线3</source>
        <translation>Трасса 3</translation>
    </message>
    <message>
        <location line="-389"/>
        <location line="+321"/>
        <source>类型</source>
        <translation>Тип</translation>
    </message>
    <message>
        <location line="-301"/>
        <source>刷新</source>
        <translation>Перезапись</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>最大保持</source>
        <translation>Макс. удерж.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>最小保持</source>
        <translation>Мин. удерж.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>平均</source>
        <translation>Усреднение</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>查看</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>消隐</source>
        <translation>Скрыть</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>检波</source>
        <translation>Детектор</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+805"/>
        <location line="+194"/>
        <source>正峰</source>
        <translation>Пик +</translation>
    </message>
    <message>
        <location line="-994"/>
        <location line="+805"/>
        <location line="+194"/>
        <source>准峰值</source>
        <translation>Квазипик</translation>
    </message>
    <message>
        <location line="-994"/>
        <location line="+805"/>
        <location line="+194"/>
        <source>有效值平均</source>
        <translation>RMS ср.</translation>
    </message>
    <message>
        <location line="-991"/>
        <source>平均次数</source>
        <translation>Число усредн.</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>颜色</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <location line="+133"/>
        <location filename="../../ui/panels/emi/emimeasurementsform.cpp" line="+0"/>
        <source>频标</source>
        <translation>Маркер</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>关闭</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>常态</source>
        <translation>Обычный</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>差值</source>
        <translation>Дельта</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>放置到</source>
        <translation>На трассу</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>迹线4</source>
        <translation>Трасса 4</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>迹线5</source>
        <translation>Трасса 5</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>设置频率</source>
        <translation>Частота</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>峰值搜索</source>
        <translation>Поиск пика</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>峰值高度</source>
        <translation>Выброс пика</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>更新</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Mkr→List</source>
        <translation>Мкр→Список</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Mkr→Meter</source>
        <translation>Мкр→Измер.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Meter→Mkr</source>
        <translation>Измер.→Мкр</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>至中心频率</source>
        <translation>Мкр→Центр</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>峰峰值</source>
        <translation>Пик</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>下一峰值</source>
        <translation>След. пик</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>左峰值</source>
        <translation>Пик слева</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>右峰值</source>
        <translation>Пик справа</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+546"/>
        <source>全部关闭</source>
        <translation>Выкл. все</translation>
    </message>
    <message>
        <location line="-496"/>
        <source>选择分段</source>
        <translation>Сегмент</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>峰值阈值</source>
        <translation>Порог пика</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>峰值偏移</source>
        <translation>Смещ. пика</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>峰值数量</source>
        <translation>Число пиков</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>测量信号</source>
        <translation>Сигналы</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>当前信号</source>
        <translation>Текущий сигнал</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>所有信号</source>
        <translation>Все сигналы</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>标记信号</source>
        <translation>Отмеч. сигналы</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>检波器</source>
        <translation>Детектор</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>开关</source>
        <translation>Вкл.</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+90"/>
        <source>驻留时间</source>
        <translation>Время выдержки</translation>
    </message>
    <message>
        <location line="-27"/>
        <source>计量模式</source>
        <translation>Режим измерит.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>连续扫描</source>
        <translation>Непрерывно</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>单次扫描</source>
        <translation>Однокр.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>选择计量</source>
        <translation>Измеритель</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>计量检波器</source>
        <translation>Детектор измерит.</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>计量限制</source>
        <translation>Предел измерит.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>计量开关</source>
        <translation>Измерит. вкл.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>限制开关</source>
        <translation>Предел вкл.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>重置最大保持</source>
        <translation>Сброс макс. удерж.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>从限制线取值</source>
        <translation>Предел из линии</translation>
    </message>
    <message>
        <location filename="../../ui/panels/emi/emimeasurementsform.cpp" line="+1"/>
        <source>搜索设置</source>
        <translation>Настр. поиска</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>测量配置</source>
        <translation>Настр. измер.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>计量配置</source>
        <translation>Настр. измерит.</translation>
    </message>
    <message>
        <location line="+162"/>
        <source>暂停</source>
        <translation>Пауза</translation>
    </message>
</context>
<context>
    <name>EMIMeterForm</name>
    <message>
        <location filename="../../ui/panels/emi/emimeterform.cpp" line="+261"/>
        <source>限制</source>
        <translation>Предел</translation>
    </message>
</context>
<context>
    <name>EMIMetersForm</name>
    <message>
        <location filename="../../ui/panels/emi/emimetersform.cpp" line="+62"/>
        <source>计量频率</source>
        <translation>Част. измерит.</translation>
    </message>
</context>
<context>
    <name>EMIMode</name>
    <message>
        <location filename="../../emi/emimode.cpp" line="+649"/>
        <source>请导入CISPR</source>
        <translation>Импортируйте проект CISPR</translation>
    </message>
    <message>
        <location line="+96"/>
        <source>扫描范围已改变，测量已停止</source>
        <translation>Диапазон сканирования изменён: измерение остановлено</translation>
    </message>
</context>
<context>
    <name>EMISearchConfig</name>
    <message>
        <location filename="../../emi/emisearchconfig.cpp" line="+444"/>
        <location line="+42"/>
        <source>迹线搜索失败</source>
        <translation>Ошибка поиска по трассе</translation>
    </message>
</context>
<context>
    <name>EMISettingsForm</name>
    <message>
        <location filename="../../ui/panels/emi/emisettingsform.ui" line="+127"/>
        <source>计量频率</source>
        <translation>Част. измерит.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>中心频率</source>
        <translation>Центр. частота</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>开始频率</source>
        <translation>Нач. частота</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>停止频率</source>
        <translation>Кон. частота</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>频率步进</source>
        <translation>Шаг частоты</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>自动步进</source>
        <translation>Авто шаг</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>频率参考</source>
        <translation>Опорн. част.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>外部</source>
        <translation>Внешн.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>内部</source>
        <translation>Внутр.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>频率偏置</source>
        <translation>Смещ. частоты</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>参考电平</source>
        <translation>Опорн. уровень</translation>
    </message>
    <message>
        <location line="+87"/>
        <source>刻度</source>
        <translation>Масштаб/дел.</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>衰减器</source>
        <translation>Аттенюатор</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>参考偏置</source>
        <translation>Смещ. уровня</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>刻度类型</source>
        <translation>Тип шкалы</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>对数</source>
        <translation>Лог.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>线性</source>
        <translation>Линейн.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>前置放大</source>
        <translation>Предусил.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>关闭</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>打开</source>
        <translation>Вкл.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>自动衰减</source>
        <translation>Авто атт.</translation>
    </message>
    <message>
        <location line="+63"/>
        <location line="+150"/>
        <source>选择分段</source>
        <translation>Сегмент</translation>
    </message>
    <message>
        <location line="-133"/>
        <source>扫描分辨率带宽</source>
        <translation>RBW сканир.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>计量分辨率带宽</source>
        <translation>RBW измерит.</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>扫描模式</source>
        <translation>Режим сканир.</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+175"/>
        <source>连续</source>
        <translation>Непрерывно</translation>
    </message>
    <message>
        <location line="-170"/>
        <location line="+157"/>
        <source>单次</source>
        <translation>Однокр.</translation>
    </message>
    <message>
        <location line="-149"/>
        <source>扫描次数</source>
        <translation>Число сканир.</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>分辨率带宽/步进</source>
        <translation>RBW/шаг</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+63"/>
        <source>驻留时间</source>
        <translation>Время выдержки</translation>
    </message>
    <message>
        <location line="+92"/>
        <location filename="../../ui/panels/emi/emisettingsform.cpp" line="+93"/>
        <source>扫宽</source>
        <translation>Обзор</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>CISPR频段</source>
        <translation>Диапазоны CISPR</translation>
    </message>
    <message>
        <location filename="../../ui/panels/emi/emisettingsform.cpp" line="-1"/>
        <source>频率</source>
        <translation>Частота</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>幅度</source>
        <translation>Амплитуда</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>带宽</source>
        <translation>Полоса</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>扫描</source>
        <translation>Сканир.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>计量</source>
        <translation>Измеритель</translation>
    </message>
</context>
<context>
    <name>EMISignalListForm</name>
    <message>
        <location filename="../../ui/panels/emi/emisignallistform.ui" line="+42"/>
        <source>选择信号</source>
        <translation>Выбор сигнала</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>排序</source>
        <translation>Сортировка</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../../ui/panels/emi/emisignallistform.cpp" line="+492"/>
        <source>频率</source>
        <translation>Частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>检波结果1</source>
        <translation>Результат дет. 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>检波结果2</source>
        <translation>Результат дет. 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>检波结果3</source>
        <translation>Результат дет. 3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>差值结果1</source>
        <translation>Результат Δ 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>差值结果2</source>
        <translation>Результат Δ 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>差值结果3</source>
        <translation>Результат Δ 3</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>顺序</source>
        <translation>Порядок</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>升序</source>
        <translation>По возраст.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>降序</source>
        <translation>По убыв.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>标记信号</source>
        <translation>Отметить сигнал</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>清除标记</source>
        <translation>Снять отметку</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>标记全部</source>
        <translation>Отметить все</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>清除所有标记</source>
        <translation>Снять все отметки</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>删除信号</source>
        <translation>Удалить сигнал</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>删除标记</source>
        <translation>Удалить отмеч.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>删除全部</source>
        <translation>Удалить все</translation>
    </message>
    <message>
        <location filename="../../ui/panels/emi/emisignallistform.cpp" line="+0"/>
        <source>序号</source>
        <translation>№</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>频标</source>
        <translation>Отметка</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>迹线</source>
        <translation>Трасса</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>正峰幅度</source>
        <translation>Ампл. пик</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>准峰值幅度</source>
        <translation>Ампл. QP</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>有效值平均幅度</source>
        <translation>Ампл. RMS ср.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>正峰差值△</source>
        <translation>Пик LL1△</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>准峰值差值△</source>
        <translation>QP LL1△</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>有效值平均差值△</source>
        <translation>RMS ср. LL1△</translation>
    </message>
</context>
<context>
    <name>EMITestSEG</name>
    <message>
        <location filename="../../emi/emitestseg.cpp" line="+168"/>
        <source>CISPR配置错误</source>
        <translation>Ошибка конфигурации CISPR</translation>
    </message>
</context>
<context>
    <name>EMITestStandard</name>
    <message>
        <location filename="../../emi/emiteststandard.cpp" line="+117"/>
        <source>超出最大扫描频率</source>
        <translation>Превышена макс. частота сканирования</translation>
    </message>
</context>
<context>
    <name>EMIUI</name>
    <message>
        <location filename="../../ui/modes/emiui.cpp" line="+64"/>
        <source>EMI设置</source>
        <translation>Настройки EMI</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>EMI测量</source>
        <translation>Измерения EMI</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>天线配置</source>
        <translation>Антенна</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CISPR频段</source>
        <translation>Диапазоны CISPR</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Limit</source>
        <translation>Предел</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>信号表</source>
        <translation>Список сигналов</translation>
    </message>
</context>
<context>
    <name>EMIWaveForm</name>
    <message>
        <location filename="../../ui/display/frames/emiwaveform.cpp" line="+39"/>
        <source>驻留时间</source>
        <translation>Время выдержки</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>单次</source>
        <translation>Однокр.</translation>
    </message>
</context>
<context>
    <name>ExpandableWindow</name>
    <message>
        <location filename="../../ui/frame/connect/expandablewindow.ui" line="+74"/>
        <source>新建</source>
        <translation>Создать</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>删除</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>编辑</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>下次自动连接设备</source>
        <translation>Подключаться автоматически в следующий раз</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>连接</source>
        <translation>Подключить</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>关闭</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <location filename="../../ui/frame/connect/expandablewindow.cpp" line="+73"/>
        <location line="+27"/>
        <location line="+17"/>
        <location line="+18"/>
        <source>设备管理</source>
        <translation>Диспетчер приборов</translation>
    </message>
    <message>
        <location line="-17"/>
        <source>设备列表最多显示 %1 个设备，另有 %2 个已保存的设备未显示</source>
        <translation>В списке показано не более %1 приборов; ещё %2 сохранённых приборов не показаны</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>无法保存设备列表：</source>
        <translation>Не удаётся сохранить список приборов: </translation>
    </message>
    <message>
        <location line="+9"/>
        <source>端口</source>
        <translation>Порт</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>波特率</source>
        <translation>Скорость, бод</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>序列号</source>
        <translation>Серийный номер</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>连接信息</source>
        <translation>Подключение</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>连接出错</source>
        <translation>Ошибка подключения</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>未选择仪器。请在列表中选择一台仪器，或新建一台。</source>
        <translation>Прибор не выбран. Выберите прибор в списке или добавьте новый.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>已连接到一台仪器。请先断开当前连接，再连接另一台。</source>
        <translation>Уже есть подключение к прибору. Сначала отключитесь от него, затем подключитесь к другому.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>上一个连接仍在建立或断开中。请稍候再试。</source>
        <translation>Предыдущее подключение ещё устанавливается или закрывается. Повторите попытку чуть позже.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>向导</source>
        <translation>Мастер</translation>
    </message>
</context>
<context>
    <name>FileDownloadManager</name>
    <message>
        <location filename="../../hub/download/filedownloadmanager.cpp" line="+87"/>
        <location line="+2"/>
        <source>文件下载状态</source>
        <translation>Состояние загрузки</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>下载完成</source>
        <translation>Загрузка завершена</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>以下文件下载失败：</source>
        <translation>Не удалось загрузить следующие файлы: </translation>
    </message>
    <message>
        <location filename="../../ui/frame/dialogs/filedownloadswidget.cpp" line="+29"/>
        <location line="+47"/>
        <source>文件下载</source>
        <translation>Загрузка файлов</translation>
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
        <translation>Имя файла</translation>
    </message>
    <message>
        <location line="+9"/>
        <location filename="../../ui/frame/dialogs/filedownloadswidget.cpp" line="+6"/>
        <source>已下载</source>
        <translation>Загружено</translation>
    </message>
    <message>
        <location filename="../../ui/frame/dialogs/filedownloadswidget.cpp" line="-4"/>
        <source>等待设备响应…</source>
        <translation>Ожидание прибора…</translation>
    </message>
</context>
<context>
    <name>FloatingStackedForm</name>
    <message>
        <location filename="../../ui/display/popup/floatingstackedform.ui" line="+78"/>
        <source>频标</source>
        <translation>Маркер</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>类型</source>
        <translation>Тип</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>关闭</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>常态</source>
        <translation>Обычный</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>差值</source>
        <translation>Дельта</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>放置到</source>
        <translation>На трассу</translation>
    </message>
    <message>
        <location line="+42"/>
        <location line="+215"/>
        <source>峰值高度</source>
        <translation>Выброс пика</translation>
    </message>
    <message>
        <location line="-167"/>
        <source>频标噪声</source>
        <translation>Шум маркера</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>峰值</source>
        <translation>Пик</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>峰值搜索</source>
        <translation>Поиск пика</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>至中心频率</source>
        <translation>В центр. частоту</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>至参考电平</source>
        <translation>В опорн. уровень</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>至起始频率</source>
        <translation>В нач. частоту</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>至终止频率</source>
        <translation>В кон. частоту</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>左峰值</source>
        <translation>Пик слева</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>右峰值</source>
        <translation>Пик справа</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>下一个峰值</source>
        <translation>След. пик</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>最小峰值</source>
        <translation>Мин. пик</translation>
    </message>
    <message>
        <location line="+43"/>
        <location line="+162"/>
        <location line="+122"/>
        <location line="+108"/>
        <location line="+229"/>
        <source>开启</source>
        <translation>Вкл.</translation>
    </message>
    <message>
        <location line="-607"/>
        <location line="+162"/>
        <location line="+122"/>
        <source>目标迹线</source>
        <translation>Трасса</translation>
    </message>
    <message>
        <location line="-225"/>
        <source>搜索模式</source>
        <translation>Режим поиска</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>最小</source>
        <translation>Мин.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>最大</source>
        <translation>Макс.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>排列方式</source>
        <translation>Сортировка</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>幅度</source>
        <translation>Амплитуда</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>频率</source>
        <translation>Частота</translation>
    </message>
    <message>
        <location line="+99"/>
        <source>带宽</source>
        <translation>Полоса</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+105"/>
        <source>功率</source>
        <translation>Мощность</translation>
    </message>
    <message>
        <location line="+150"/>
        <source>结果</source>
        <translation>Результат</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>操作</source>
        <translation>Операция</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>功率差值</source>
        <translation>Разн. мощн.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>功率求和</source>
        <translation>Сумма мощн.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>对数偏移</source>
        <translation>Лог. смещ.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>对数差值</source>
        <translation>Лог. разн.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>偏移</source>
        <translation>Смещение</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>幅值线</source>
        <translation>Линии уровня</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>频率线</source>
        <translation>Линии част.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>窗口扫描</source>
        <translation>Развёртка окна</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>起始频率</source>
        <translation>Нач. частота</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>终止频率</source>
        <translation>Кон. частота</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>上限幅值</source>
        <translation>Верх. уровень</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>下限幅值</source>
        <translation>Ниж. уровень</translation>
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
        <translation>Область</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>三阶交调</source>
        <translation>TOI</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>频谱图</source>
        <translation>Спектрограмма</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>时间频谱图</source>
        <translation>Врем. спектрограмма</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>三维频谱图</source>
        <translation>3D-спектр</translation>
    </message>
</context>
<context>
    <name>FloatingWindowForm</name>
    <message>
        <location filename="../../ui/display/floating/floatingwindowform.ui" line="+79"/>
        <location filename="../../ui/display/floating/floatingwindowform.cpp" line="+256"/>
        <source>频标</source>
        <translation>Маркер</translation>
    </message>
    <message>
        <location line="+16"/>
        <location filename="../../ui/display/floating/floatingwindowform.cpp" line="+1"/>
        <source>峰值</source>
        <translation>Пик</translation>
    </message>
    <message>
        <location line="+16"/>
        <location filename="../../ui/display/floating/floatingwindowform.cpp" line="+1"/>
        <source>信道功率</source>
        <translation>Мощность канала</translation>
    </message>
    <message>
        <location line="+16"/>
        <location filename="../../ui/display/floating/floatingwindowform.cpp" line="+1"/>
        <source>占用带宽</source>
        <translation>Заним. полоса</translation>
    </message>
    <message>
        <location line="+16"/>
        <location filename="../../ui/display/floating/floatingwindowform.cpp" line="+1"/>
        <source>迹线运算</source>
        <translation>Матем. трасс</translation>
    </message>
    <message>
        <location line="+16"/>
        <location filename="../../ui/display/floating/floatingwindowform.cpp" line="+1"/>
        <source>窗口</source>
        <translation>Окно</translation>
    </message>
    <message>
        <location line="+16"/>
        <location filename="../../ui/display/floating/floatingwindowform.cpp" line="+1"/>
        <source>其他测量</source>
        <translation>Др. измерения</translation>
    </message>
</context>
<context>
    <name>Frequency</name>
    <message>
        <location filename="../../model/settings/frequency.cpp" line="+616"/>
        <source>设置内部参考失败</source>
        <translation>Не удалось выбрать внутреннюю опорную частоту</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>设置外部参考失败</source>
        <translation>Не удалось выбрать внешнюю опорную частоту</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>设置频率轴刻度类型失败</source>
        <translation>Не удалось задать тип шкалы частоты</translation>
    </message>
</context>
<context>
    <name>Harmonic</name>
    <message>
        <location filename="../../measure/harmonic.cpp" line="+118"/>
        <source>谐波频率超出了可测量的谐波范围</source>
        <translation>Частота гармоники выходит за пределы измеряемого диапазона гармоник</translation>
    </message>
    <message>
        <location line="+408"/>
        <source>基频</source>
        <translation>Основная</translation>
    </message>
    <message>
        <location line="-166"/>
        <source>谐波测量未等到扫描，已关闭</source>
        <translation>Измерение гармоник не получило развёртку вовремя и было выключено</translation>
    </message>
    <message>
        <location line="+169"/>
        <source>超出仪器频率范围</source>
        <translation>Вне диапазона частот прибора</translation>
    </message>
</context>
<context>
    <name>HarmonicListForm</name>
    <message>
        <location filename="../../ui/panels/analysis/harmoniclistform.cpp" line="+66"/>
        <source>谐波</source>
        <translation>Гармоника</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频率</source>
        <translation>Частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>幅度</source>
        <translation>Амплитуда</translation>
    </message>
</context>
<context>
    <name>IntermodDistortionForm</name>
    <message>
        <location filename="../../ui/panels/analysis/intermoddistortionform.cpp" line="+196"/>
        <source>开启</source>
        <translation>Вкл.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>目标迹线</source>
        <translation>Целевая трасса</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>低单音频率自动</source>
        <translation>Нижн. тон авто</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>高单音频率自动</source>
        <translation>Верхн. тон авто</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+128"/>
        <source>低单音频率</source>
        <translation>Част. нижн. тона</translation>
    </message>
    <message>
        <location line="-127"/>
        <location line="+127"/>
        <source>高单音频率</source>
        <translation>Част. верхн. тона</translation>
    </message>
    <message>
        <location line="-126"/>
        <source>迹线1</source>
        <translation>Трасса 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>迹线2</source>
        <translation>Трасса 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>迹线3</source>
        <translation>Трасса 3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>迹线4</source>
        <translation>Трасса 4</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>迹线5</source>
        <translation>Трасса 5</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>序号</source>
        <translation>№</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频标</source>
        <translation>Маркер</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频率</source>
        <translation>Частота</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>幅度(dBm)</source>
        <translation>Амплитуда (dBm)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>幅度(dBc)</source>
        <translation>Амплитуда (dBc)</translation>
    </message>
    <message>
        <location line="+114"/>
        <source>低三阶互调频率</source>
        <translation>Нижний продукт 3-го порядка</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>高三阶互调频率</source>
        <translation>Верхний продукт 3-го порядка</translation>
    </message>
</context>
<context>
    <name>LimitMarkerBase</name>
    <message>
        <location filename="../../analysis/limit/limitmarkerbase.cpp" line="+68"/>
        <source>超过最大点数</source>
        <translation>Превышено максимальное число точек</translation>
    </message>
</context>
<context>
    <name>LimitMeas</name>
    <message>
        <location filename="../../analysis/limit/limitmeas.cpp" line="+340"/>
        <source>通过</source>
        <translation>Годен</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>失败</source>
        <translation>Не годен</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>上限制线</source>
        <translation>Верхняя линия предела</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>下限制线</source>
        <translation>Нижняя линия предела</translation>
    </message>
    <message>
        <location line="+99"/>
        <source>保存限制线</source>
        <translation>Сохранить линию предела</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>保存成功%1</source>
        <translation>Успешно сохранено: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>保存失败</source>
        <translation>Ошибка сохранения</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>加载限制线</source>
        <translation>Загрузить линию предела</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>加载成功</source>
        <translation>Успешно загружено</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>加载失败</source>
        <translation>Ошибка загрузки</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>超过最大点数</source>
        <translation>Превышено максимальное число точек</translation>
    </message>
</context>
<context>
    <name>LimitMeasForm</name>
    <message>
        <location filename="../../ui/panels/analysis/limitmeasform.ui" line="+26"/>
        <location line="+31"/>
        <source>上限制线</source>
        <translation>Верхняя линия предела</translation>
    </message>
    <message>
        <location line="-27"/>
        <location line="+28"/>
        <source>下限制线</source>
        <translation>Нижняя линия предела</translation>
    </message>
    <message>
        <location line="-24"/>
        <source>限制线编辑</source>
        <translation>Правка линии</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>幅度偏移</source>
        <translation>Смещ. амплитуды</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>频率偏移</source>
        <translation>Смещ. частоты</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>保存限制线</source>
        <translation>Сохранить линию предела</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>加载限制线</source>
        <translation>Загрузить линию предела</translation>
    </message>
    <message>
        <location line="+35"/>
        <location line="+32"/>
        <source>序号</source>
        <translation>№</translation>
    </message>
    <message>
        <location line="-31"/>
        <location line="+32"/>
        <source>频率</source>
        <translation>Частота</translation>
    </message>
    <message>
        <location line="-31"/>
        <location line="+32"/>
        <source>幅度</source>
        <translation>Амплитуда</translation>
    </message>
</context>
<context>
    <name>Marker</name>
    <message>
        <location filename="../../analysis/marker/marker.cpp" line="+882"/>
        <location line="+39"/>
        <source>频标</source>
        <translation>Мкр</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>噪声</source>
        <translation>Шум</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <location filename="../../measure/measure.cpp" line="+476"/>
        <location line="+14"/>
        <location line="+31"/>
        <source>警告</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <location line="-44"/>
        <location line="+14"/>
        <source>无法写入记录文件</source>
        <translation>Не удаётся записать файл журнала</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>保存状态</source>
        <translation>Состояние сохранения</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>保存的路径</source>
        <translation>Сохранено в</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>选择保存的位置</source>
        <translation>Выберите место сохранения</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>创建文件夹失败</source>
        <translation>Не удалось создать папку</translation>
    </message>
    <message>
        <location line="-147"/>
        <source>预设文件中同时打开了多项测量，只打开了第一项</source>
        <translation>В файле предустановки включено несколько измерений; включено только первое</translation>
    </message>
</context>
<context>
    <name>MeasurementsForm</name>
    <message>
        <location filename="../../ui/panels/analysis/measurementsform.ui" line="+86"/>
        <location filename="../../ui/panels/analysis/measurementsform.cpp" line="+120"/>
        <source>迹线</source>
        <translation>Трасса</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+348"/>
        <source>类型</source>
        <translation>Тип</translation>
    </message>
    <message>
        <location line="-341"/>
        <source>检波</source>
        <translation>Детектор</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>平均次数</source>
        <translation>Число усредн.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>颜色</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>复制至</source>
        <translation>Копир. в</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>交换</source>
        <translation>Обмен</translation>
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
        <translation>Трасса 1</translation>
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
        <translation>Трасса 2</translation>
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
        <translation>Трасса 3</translation>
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
        <translation>Трасса 4</translation>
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
        <translation>Трасса 5</translation>
    </message>
    <message>
        <location line="-1474"/>
        <source>刷新</source>
        <translation>Перезапись</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>最大保持</source>
        <translation>Макс. удерж.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>最小保持</source>
        <translation>Мин. удерж.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>平均</source>
        <translation>Усреднение</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>查看</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>消隐</source>
        <translation>Скрыть</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>正峰</source>
        <translation>Пик +</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>负峰</source>
        <translation>Пик −</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>采样</source>
        <translation>Выборка</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+340"/>
        <source>常态</source>
        <translation>Норм.</translation>
    </message>
    <message>
        <location line="-335"/>
        <source>电压平均</source>
        <translation>Ср. напряж.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>有效值平均</source>
        <translation>RMS ср.</translation>
    </message>
    <message>
        <location line="+130"/>
        <source>刷新</source>
        <comment>restart the trace</comment>
        <translation>Перезапуск</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>保存</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <location line="+30"/>
        <location filename="../../ui/panels/analysis/measurementsform.cpp" line="+1"/>
        <source>频标</source>
        <translation>Маркер</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>放置到</source>
        <translation>На трассу</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+709"/>
        <source>频率</source>
        <translation>Частота</translation>
    </message>
    <message>
        <location line="-702"/>
        <source>差值频率</source>
        <translation>Δ частоты</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>峰值搜索</source>
        <translation>Поиск пика</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+535"/>
        <source>峰值高度</source>
        <translation>Выброс пика</translation>
    </message>
    <message>
        <location line="-521"/>
        <source>NdB大小</source>
        <translation>Значение NdB</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>频标噪声</source>
        <translation>Шум маркера</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>更新</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <location line="+82"/>
        <source>关闭</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>差值</source>
        <translation>Дельта</translation>
    </message>
    <message>
        <location line="+192"/>
        <source>至频率扫宽Δ</source>
        <translation>В обзор Δ</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>至中心频率Δ</source>
        <translation>В центр Δ</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>至频率步进</source>
        <translation>В шаг частоты</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>至中心频率</source>
        <translation>В центр. частоту</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>至起始频率</source>
        <translation>В нач. частоту</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>至终止频率</source>
        <translation>В кон. частоту</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>至参考电平</source>
        <translation>В опорн. уровень</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>下一峰值</source>
        <translation>След. пик</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>左峰值</source>
        <translation>Пик слева</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>右峰值</source>
        <translation>Пик справа</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>最小峰值</source>
        <translation>Мин. пик</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>最大峰值</source>
        <translation>Макс. пик</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>峰峰值</source>
        <translation>Пик-пик</translation>
    </message>
    <message>
        <location line="+26"/>
        <location line="+216"/>
        <location line="+164"/>
        <location line="+123"/>
        <source>开启</source>
        <translation>Вкл.</translation>
    </message>
    <message>
        <location line="-496"/>
        <location line="+216"/>
        <location line="+164"/>
        <source>目标迹线</source>
        <translation>Целевая трасса</translation>
    </message>
    <message>
        <location line="-366"/>
        <source>搜索模式</source>
        <translation>Режим поиска</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>排列方式</source>
        <translation>Сортировка</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>最大峰值数量</source>
        <translation>Макс. пиков</translation>
    </message>
    <message>
        <location line="+107"/>
        <source>最小</source>
        <translation>Мин.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>最大</source>
        <translation>Макс.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>幅度</source>
        <translation>Амплитуда</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>带宽</source>
        <translation>Полоса</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>功率</source>
        <translation>Мощность</translation>
    </message>
    <message>
        <location line="+106"/>
        <location filename="../../ui/panels/analysis/measurementsform.cpp" line="+402"/>
        <source>开始记录</source>
        <translation>Начать запись</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>更改目录</source>
        <translation>Сменить папку</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>功率%</source>
        <translation>Мощность %</translation>
    </message>
    <message>
        <location line="+130"/>
        <source>结果</source>
        <translation>Результат</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>操作</source>
        <translation>Операция</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>偏移</source>
        <translation>Смещение</translation>
    </message>
    <message>
        <location line="+150"/>
        <source>功率差值</source>
        <translation>Разн. мощн.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>功率求和</source>
        <translation>Сумма мощн.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>对数偏移</source>
        <translation>Лог. смещ.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>对数差值</source>
        <translation>Лог. разн.</translation>
    </message>
    <message>
        <location line="+56"/>
        <location filename="../../ui/panels/analysis/measurementsform.cpp" line="-396"/>
        <source>窗口测量</source>
        <translation>Измер. в окне</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>幅值线</source>
        <translation>Линии ампл.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>频率线</source>
        <translation>Линии част.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>窗口扫描</source>
        <translation>Развёртка окна</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>起始频率</source>
        <translation>Нач. частота</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>终止频率</source>
        <translation>Кон. частота</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>上限幅值</source>
        <translation>Верх. предел</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>下限幅值</source>
        <translation>Ниж. предел</translation>
    </message>
    <message>
        <location line="+265"/>
        <source>二维频谱图</source>
        <translation>2D-спектрограмма</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>三维频谱图</source>
        <translation>3D-спектрограмма</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>区域测量</source>
        <translation>Измер. области</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>三阶交调失真测量</source>
        <translation>Измерение TOI</translation>
    </message>
    <message>
        <location line="+135"/>
        <source>重置数据</source>
        <translation>Сброс данных</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>展开与收起</source>
        <translation>Развернуть/свернуть</translation>
    </message>
    <message>
        <location filename="../../ui/panels/analysis/measurementsform.cpp" line="-5"/>
        <source>占用带宽</source>
        <translation>Заним. полоса</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>迹线运算</source>
        <translation>Матем. трасс</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>峰值列表</source>
        <translation>Список пиков</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>信道功率</source>
        <translation>Мощность канала</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>其他测量</source>
        <translation>Др. измерения</translation>
    </message>
    <message>
        <location line="+259"/>
        <source>复位全部</source>
        <translation>Сбросить всё</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>复位迹线</source>
        <translation>Сброс трасс</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>复位频标</source>
        <translation>Сброс маркеров</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>复位峰值</source>
        <translation>Сброс пиков</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>复位信道功率</source>
        <translation>Сброс мощн. канала</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>复位占用带宽</source>
        <translation>Сброс заним. полосы</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>复位迹线运算</source>
        <translation>Сброс матем. трасс</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>复位窗口测量</source>
        <translation>Сброс измер. в окне</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>复位其他测量</source>
        <translation>Сброс др. измерений</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>全部收起</source>
        <translation>Свернуть все</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>全部展开</source>
        <translation>Развернуть все</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>自动关闭</source>
        <translation>Автозакрытие</translation>
    </message>
    <message>
        <location line="+123"/>
        <source>停止记录</source>
        <translation>Остановить запись</translation>
    </message>
</context>
<context>
    <name>ModulationForm</name>
    <message>
        <location filename="../../ui/panels/demod/modulationform.cpp" line="+130"/>
        <source>当前</source>
        <translation>Текущее</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>最大值</source>
        <translation>Макс.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>最小值</source>
        <translation>Мин.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>平均</source>
        <translation>Среднее</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频率</source>
        <translation>Частота</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+22"/>
        <source>深度</source>
        <translation>Глубина</translation>
    </message>
    <message>
        <location line="-22"/>
        <source>失真度</source>
        <translation>Искажения</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>信纳比</source>
        <translation>SINAD</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>偏差</source>
        <translation>Девиация</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>相位</source>
        <translation>Фаза</translation>
    </message>
    <message>
        <source>记录不足两个调制周期，无法测量频率：请减小中频带宽</source>
        <translation>Запись короче двух периодов модуляции, частоту не измерить: уменьшите полосу ПЧ</translation>
    </message>
</context>
<context>
    <name>ModulationPlotForm</name>
    <message>
        <location filename="../../ui/display/plot/modulationplotform.cpp" line="+148"/>
        <source>等待触发</source>
        <translation>Ожидание запуска</translation>
    </message>
</context>
<context>
    <name>ModulationSettingsForm</name>
    <message>
        <location filename="../../ui/panels/demod/modulationsettingsform.ui" line="+67"/>
        <source>测量</source>
        <translation>Измерение</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>颜色</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>数据复位</source>
        <translation>Сброс данных</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>频率参考</source>
        <translation>Опорн. част.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>外部</source>
        <translation>Внешн.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>内部</source>
        <translation>Внутр.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>载波频率</source>
        <translation>Несущая</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>参考电平</source>
        <translation>Опорн. уровень</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>前置放大</source>
        <translation>Предусил.</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>解调带宽</source>
        <translation>Полоса демод.</translation>
    </message>
    <message>
        <location line="+68"/>
        <location line="+124"/>
        <location line="+108"/>
        <location line="+137"/>
        <source>参考值</source>
        <translation>Опорн. знач.</translation>
    </message>
    <message>
        <location line="-352"/>
        <location line="+124"/>
        <location line="+124"/>
        <location line="+151"/>
        <source>位置</source>
        <translation>Позиция</translation>
    </message>
    <message>
        <location line="-366"/>
        <location line="+124"/>
        <location line="+124"/>
        <location line="+151"/>
        <source>刻度</source>
        <translation>Масштаб/дел.</translation>
    </message>
    <message>
        <location line="-363"/>
        <location line="+108"/>
        <location line="+137"/>
        <location line="+135"/>
        <source>刻度自动</source>
        <translation>Автомасштаб</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>AF触发</source>
        <translation>Запуск по НЧ</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>关闭</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>开启</source>
        <translation>Вкл.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>触发沿</source>
        <translation>Фронт</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>上升沿</source>
        <translation>Нараст.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>下降沿</source>
        <translation>Спад</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>触发模式</source>
        <translation>Режим запуска</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>连续</source>
        <translation>Непрерывно</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>单次</source>
        <translation>Однокр.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>触发深度</source>
        <translation>Глубина запуска</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>触发幅度</source>
        <translation>Уровень запуска</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>触发延时</source>
        <translation>Задержка запуска</translation>
    </message>
    <message>
        <location filename="../../ui/panels/demod/modulationsettingsform.cpp" line="+100"/>
        <source>调制</source>
        <translation>Модуляция</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频率</source>
        <translation>Частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>幅度</source>
        <translation>Амплитуда</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>带宽</source>
        <translation>Полоса</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>深度轴</source>
        <translation>Ось глубины</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>偏差轴</source>
        <translation>Ось девиации</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>相位轴</source>
        <translation>Ось фазы</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>时间轴</source>
        <translation>Ось времени</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>触发</source>
        <translation>Запуск</translation>
    </message>
</context>
<context>
    <name>ModulationUI</name>
    <message>
        <location filename="../../ui/modes/modulationui.cpp" line="+33"/>
        <source>调制测量</source>
        <translation>Измерение модуляции</translation>
    </message>
</context>
<context>
    <name>ModulationWaveForm</name>
    <message>
        <location filename="../../ui/display/frames/modulationwaveform.cpp" line="+144"/>
        <location line="+8"/>
        <source>时间</source>
        <translation>Время</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>载波频率</source>
        <translation>Несущая</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>带宽</source>
        <translation>Полоса ПЧ</translation>
    </message>
</context>
<context>
    <name>MoreMeasurementsForm</name>
    <message>
        <location filename="../../ui/panels/analysis/moremeasurementsform.ui" line="+69"/>
        <location line="+140"/>
        <location line="+107"/>
        <source>开启</source>
        <translation>Вкл.</translation>
    </message>
    <message>
        <location line="-240"/>
        <source>隐藏迹线</source>
        <translation>Скрыть трассу</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>目标迹线</source>
        <translation>Целевая трасса</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>类型</source>
        <translation>Тип</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>点半径</source>
        <translation>Радиус точки</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>点半径自动</source>
        <translation>Радиус точки авто</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>迹线1</source>
        <translation>Трасса 1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>迹线2</source>
        <translation>Трасса 2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>迹线3</source>
        <translation>Трасса 3</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>迹线4</source>
        <translation>Трасса 4</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>迹线5</source>
        <translation>Трасса 5</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>基于迹线</source>
        <translation>По трассе</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>基于信号点</source>
        <translation>По точкам сигнала</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>基频</source>
        <translation>Основная</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>谐波个数</source>
        <translation>Число гармоник</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>分辨带宽</source>
        <translation>RBW</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>分辨带宽自动</source>
        <translation>RBW авто</translation>
    </message>
    <message>
        <location line="+86"/>
        <source>自动调幅</source>
        <translation>Авто амплитуда</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>起始频偏</source>
        <translation>Нач. отстройка</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>终止频偏</source>
        <translation>Кон. отстройка</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>载波频率</source>
        <translation>Частота несущей</translation>
    </message>
    <message>
        <location filename="../../ui/panels/analysis/moremeasurementsform.cpp" line="+76"/>
        <source>余辉</source>
        <translation>Послесвечение</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>谐波</source>
        <translation>Гармоники</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>相位噪声</source>
        <translation>Фазовый шум</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频谱发射模板</source>
        <translation>Маска спектра излучения</translation>
    </message>
</context>
<context>
    <name>PeakTableForm</name>
    <message>
        <location filename="../../ui/panels/analysis/peaktableform.cpp" line="+80"/>
        <source>峰值</source>
        <translation>Пик</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频率</source>
        <translation>Частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>幅度</source>
        <translation>Амплитуда</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频率差值</source>
        <translation>Разность частот</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>幅度差值</source>
        <translation>Разность амплитуд</translation>
    </message>
</context>
<context>
    <name>PhaseNoise</name>
    <message>
        <location filename="../../measure/phasenoise.cpp" line="+296"/>
        <source>相位噪声测量未等到扫描，已关闭</source>
        <translation>Измерение фазового шума не получило развёртку вовремя и было выключено</translation>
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
        <translation>Позиция</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频偏</source>
        <translation>Отстройка</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>迹线1</source>
        <translation>Трасса 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>迹线2</source>
        <translation>Трасса 2</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>正在测量频偏 %1 至 %2</source>
        <translation>Измеряются отстройки от %1 до %2</translation>
    </message>
</context>
<context>
    <name>PlaybackOverviewMapForm</name>
    <message>
        <location filename="../../ui/panels/recording/playbackoverviewmapform.ui" line="+56"/>
        <location filename="../../ui/panels/recording/playbackoverviewmapform.cpp" line="+77"/>
        <source>峰值</source>
        <translation>Пик</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>起始时间</source>
        <translation>Нач. время</translation>
    </message>
    <message>
        <location line="+12"/>
        <location filename="../../ui/panels/recording/playbackoverviewmapform.cpp" line="-24"/>
        <source>分辨率</source>
        <translation>Разрешение</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>终止时间</source>
        <translation>Кон. время</translation>
    </message>
    <message>
        <location filename="../../ui/panels/recording/playbackoverviewmapform.cpp" line="+2"/>
        <source>起始</source>
        <translation>Начало</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>终止</source>
        <translation>Конец</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>已跳过损坏的数据块: %1</source>
        <translation>Пропущено повреждённых блоков: %1</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../../core/values/detectvariant.cpp" line="+22"/>
        <source>正峰</source>
        <translation>Пик +</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>负峰</source>
        <translation>Пик −</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>采样</source>
        <translation>Выборка</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>常态</source>
        <translation>Норм.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>电压平均</source>
        <translation>Ср. напряж.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>有效值平均</source>
        <translation>RMS ср.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>准峰值</source>
        <translation>Квазипик</translation>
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
        <translation>Перезапись</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>最大保持</source>
        <translation>Макс. удерж.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>最小保持</source>
        <translation>Мин. удерж.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>平均</source>
        <translation>Усреднение</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>查看</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>消隐</source>
        <translation>Скрыть</translation>
    </message>
</context>
<context>
    <name>SEM</name>
    <message>
        <location filename="../../measure/semmeasurement.cpp" line="+211"/>
        <source>频谱发射模板测量未等到扫描，已关闭</source>
        <translation>Маска спектрального излучения не получила развёртку вовремя и была выключена</translation>
    </message>
</context>
<context>
    <name>SemForm</name>
    <message>
        <location filename="../../ui/panels/analysis/semform.ui" line="+40"/>
        <location line="+89"/>
        <location line="+349"/>
        <source>开启</source>
        <translation>Вкл.</translation>
    </message>
    <message>
        <location line="-431"/>
        <source>中心频率</source>
        <translation>Центр. частота</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>参考电平</source>
        <translation>Опорн. уровень</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>配置模板</source>
        <translation>Шаблон</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>调制</source>
        <translation>Модуляция</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>信道带宽</source>
        <translation>Полоса канала</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>信道化</source>
        <translation>Разбивка на каналы</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+646"/>
        <source>用户</source>
        <translation>Пользоват.</translation>
    </message>
    <message>
        <location line="-576"/>
        <source>复位</source>
        <translation>Сброс</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>通道整合带宽</source>
        <translation>Полоса интегр. канала</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>通道扫宽</source>
        <translation>Обзор канала</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+205"/>
        <source>分辨率带宽自动</source>
        <translation>RBW авто</translation>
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
        <translation>Тип опорн. знач.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>载波总功率参考值自动</source>
        <translation>Опорн. полн. мощн. авто</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>载波总功率参考值</source>
        <translation>Опорн. полн. мощн.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>功率谱密度参考值自动</source>
        <translation>Опорн. СПМ авто</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>功率谱密度参考值</source>
        <translation>Опорн. СПМ</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>功率谱密度</source>
        <translation>СПМ</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>载波总功率</source>
        <translation>Полная мощность</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>选择偏移</source>
        <translation>Выбор отстройки</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>起始频率</source>
        <translation>Нач. частота</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>终止频率</source>
        <translation>Кон. частота</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>通过/失败模板</source>
        <translation>Маска допуска</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>绝对起始幅度</source>
        <translation>Абс. нач. уровень</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>绝对终止幅度</source>
        <translation>Абс. кон. уровень</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>绝对终止幅度自动</source>
        <translation>Абс. кон. уровень авто</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>相对起始幅度</source>
        <translation>Отн. нач. уровень</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>相对终止幅度</source>
        <translation>Отн. кон. уровень</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>相对终止幅度自动</source>
        <translation>Отн. кон. уровень авто</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>相对</source>
        <translation>Относит.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>绝对</source>
        <translation>Абсолютн.</translation>
    </message>
    <message>
        <location line="+122"/>
        <location filename="../../ui/panels/analysis/semform.cpp" line="+98"/>
        <source>双工模式</source>
        <translation>Режим дуплекса</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>传输</source>
        <translation>Передача</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>芯片速率</source>
        <translation>Скор. чипов</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>最大输出功率</source>
        <translation>Макс. вых. мощность</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>附加最大输出功率</source>
        <translation>Доп. макс. вых. мощн.</translation>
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
        <translation>Базовая станция</translation>
    </message>
    <message>
        <location filename="../../ui/panels/analysis/semform.cpp" line="-3"/>
        <source>模板</source>
        <translation>Шаблон</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>通道设置</source>
        <translation>Канал</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>偏移设置</source>
        <translation>Отстройки</translation>
    </message>
</context>
<context>
    <name>SemListForm</name>
    <message>
        <location filename="../../ui/panels/analysis/semlistform.cpp" line="+69"/>
        <source>偏移</source>
        <translation>Отстройка</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>起始频率</source>
        <translation>Нач. частота</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>终止频率</source>
        <translation>Кон. частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>分辨率带宽</source>
        <translation>RBW</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>较低频率</source>
        <translation>Нижн. частота</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+1"/>
        <source>峰值(dBm P/F)</source>
        <translation>Пик (dBm P/F)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>较高频率</source>
        <translation>Верхн. частота</translation>
    </message>
</context>
<context>
    <name>SemTraceWidget</name>
    <message>
        <location filename="../../ui/display/overlay/semtracewidget.cpp" line="+48"/>
        <source>通道整合带宽</source>
        <translation>Полоса интегр. канала</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>载波总功率</source>
        <translation>Полная мощность</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>功率谱密度</source>
        <translation>СПМ</translation>
    </message>
</context>
<context>
    <name>Spectrum</name>
    <message>
        <location filename="../../hub/spectrum.cpp" line="+586"/>
        <source>Failed to save path</source>
        <translation>Не удалось сохранить путь</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>存储数据至本地 %1...</source>
        <translation>Сохранение данных в %1...</translation>
    </message>
</context>
<context>
    <name>SweepPlayback</name>
    <message>
        <location filename="../../recording/sweepplayback.cpp" line="+779"/>
        <source>播放状态</source>
        <translation>Состояние воспроизведения</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>播放失败</source>
        <translation>Ошибка воспроизведения</translation>
    </message>
</context>
<context>
    <name>SweepRecord</name>
    <message>
        <location filename="../../recording/sweeprecord.cpp" line="+455"/>
        <source>记录未开始</source>
        <translation>Запись не начата</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>记录文件夹仍未写完上一个记录，还有 %1 条迹线等待写入。请等待或选择其他文件夹</source>
        <translation>Папка записи ещё не дописала предыдущую запись: %1 трасс ожидают записи. Подождите или выберите другую папку</translation>
    </message>
    <message>
        <location line="+132"/>
        <source>记录已停止</source>
        <translation>Запись остановлена</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>记录文件夹写入太慢，跟不上扫描，记录已停止。已记录的迹线仍在写入（还有 %1 条）</source>
        <translation>Папка записи записывается слишком медленно и не успевает за развёртками; запись остановлена. Записанные трассы ещё записываются (осталось %1)</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+11"/>
        <source>记录失败</source>
        <translation>Ошибка записи</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>文件保存</source>
        <translation>Файл сохранён</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>数据保存在</source>
        <translation>Данные сохранены в</translation>
    </message>
    <message>
        <location line="-45"/>
        <source>记录文件无法写入，记录已停止。文件保留此前写入的数据</source>
        <translation>Не удаётся записать файл записи, запись остановлена. Данные, записанные ранее, сохранены в файле</translation>
    </message>
</context>
<context>
    <name>SweepRecordingPlaybackForm</name>
    <message>
        <location filename="../../ui/panels/recording/sweeprecordingplaybackform.ui" line="+277"/>
        <source>播放速度</source>
        <translation>Скорость воспр.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>文件位置</source>
        <translation>Папка файлов</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>局部播放</source>
        <translation>Частичное воспр.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>至最大值</source>
        <translation>К максимуму</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>至最小值</source>
        <translation>К минимуму</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>抽取类型</source>
        <translation>Тип прореживания</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>实时</source>
        <translation>Реал. время</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+117"/>
        <source>时间</source>
        <translation>Время</translation>
    </message>
    <message>
        <location line="-112"/>
        <location line="+197"/>
        <location filename="../../ui/panels/recording/sweeprecordingplaybackform.cpp" line="+317"/>
        <source>扫描次数</source>
        <translation>Число развёрток</translation>
    </message>
    <message>
        <location line="-189"/>
        <source>抽取次数</source>
        <translation>Число прореж.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>抽取时间</source>
        <translation>Время прореж.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>抽取检波器</source>
        <translation>Детектор прореж.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>最大保持</source>
        <translation>Макс. удерж.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>平均</source>
        <translation>Усреднение</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>开启信道化</source>
        <translation>Разбивка на каналы</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>信道中心</source>
        <translation>Центр канала</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>信号间隔</source>
        <translation>Шаг каналов</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>记录停止条件</source>
        <translation>Условие останова</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>文件大小</source>
        <translation>Размер файла</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>预设文件大小</source>
        <translation>Заданный размер</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>预设时间</source>
        <translation>Заданное время</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>文件名</source>
        <translation>Имя файла</translation>
    </message>
    <message>
        <location line="+23"/>
        <location filename="../../ui/panels/recording/sweeprecordingplaybackform.cpp" line="-74"/>
        <source>开始记录</source>
        <translation>Начать запись</translation>
    </message>
    <message>
        <location line="+14"/>
        <location filename="../../ui/panels/recording/sweeprecordingplaybackform.cpp" line="+76"/>
        <location line="+9"/>
        <source>剩余时间</source>
        <translation>Оставшееся время</translation>
    </message>
    <message>
        <location filename="../../ui/panels/recording/sweeprecordingplaybackform.cpp" line="-14"/>
        <source>记录的迹线更新</source>
        <translation>Записано обновлений трассы</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>正在写入剩余的迹线</source>
        <translation>Запись оставшихся трасс</translation>
    </message>
    <message>
        <location filename="../../ui/panels/recording/sweeprecordingplaybackform.ui" line="+7"/>
        <location filename="../../ui/panels/recording/sweeprecordingplaybackform.cpp" line="-22"/>
        <location line="+31"/>
        <source>进度</source>
        <translation>Прогресс</translation>
    </message>
    <message>
        <location filename="../../ui/panels/recording/sweeprecordingplaybackform.cpp" line="-167"/>
        <source>回放</source>
        <translation>Воспроизв.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>记录</source>
        <translation>Запись</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>停止记录</source>
        <translation>Остановить запись</translation>
    </message>
    <message>
        <location line="+394"/>
        <source>选择保存记录文件的位置</source>
        <translation>Выберите папку для файлов записи</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>选择文件夹</source>
        <translation>Выбрать папку</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>警告</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>设备未连接，无法记录</source>
        <translation>Прибор не подключён, запись невозможна</translation>
    </message>
</context>
<context>
    <name>SweepSettingsForm</name>
    <message>
        <location filename="../../ui/panels/analysis/sweepsettingsform.ui" line="+83"/>
        <source>频率参考</source>
        <translation>Опорн. част.</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+476"/>
        <source>刻度类型</source>
        <translation>Тип шкалы</translation>
    </message>
    <message>
        <location line="-463"/>
        <source>频率偏置</source>
        <translation>Смещ. частоты</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>扫宽</source>
        <translation>Обзор</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>中心频率</source>
        <translation>Центр. частота</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>开始频率</source>
        <translation>Нач. частота</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>停止频率</source>
        <translation>Кон. частота</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>频率步进</source>
        <translation>Шаг частоты</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>自动步进</source>
        <translation>Авто шаг</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>外部</source>
        <translation>Внешн.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>内部</source>
        <translation>Внутр.</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+602"/>
        <source>对数</source>
        <translation>Лог.</translation>
    </message>
    <message>
        <location line="-597"/>
        <location line="+602"/>
        <source>线性</source>
        <translation>Линейн.</translation>
    </message>
    <message>
        <location line="-414"/>
        <source>全扫宽</source>
        <translation>Полный обзор</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>零扫宽</source>
        <translation>Нулевой обзор</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>上一个扫宽</source>
        <translation>Пред. обзор</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>下一个扫宽</source>
        <translation>След. обзор</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>参考电平</source>
        <translation>Опорн. уровень</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>刻度</source>
        <translation>Масштаб/дел.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>衰减器</source>
        <translation>Аттенюатор</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>参考偏置</source>
        <translation>Смещ. уровня</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>前置放大</source>
        <translation>Предусил.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>自动衰减</source>
        <translation>Авто атт.</translation>
    </message>
    <message>
        <location line="+254"/>
        <source>关闭</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>打开</source>
        <translation>Вкл.</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>自动分辨带宽</source>
        <translation>RBW авто</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>自动视频带宽</source>
        <translation>VBW авто</translation>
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
        <translation>Авто время разв.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>扫描时间</source>
        <translation>Время разв.</translation>
    </message>
    <message>
        <location line="+89"/>
        <source>单次扫描</source>
        <translation>Однокр. разв.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>连续扫描</source>
        <translation>Непрерыв. разв.</translation>
    </message>
    <message>
        <location filename="../../ui/panels/analysis/sweepsettingsform.cpp" line="+81"/>
        <source>频率</source>
        <translation>Частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>幅度</source>
        <translation>Амплитуда</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>带宽</source>
        <translation>Полоса</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>扫描</source>
        <translation>Развёртка</translation>
    </message>
</context>
<context>
    <name>TableView</name>
    <message>
        <location filename="../../ui/panels/recording/tableview.cpp" line="+107"/>
        <source>文件名</source>
        <translation>Имя файла</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>时间</source>
        <translation>Время</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>大小</source>
        <translation>Размер</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+153"/>
        <location line="+35"/>
        <location line="+5"/>
        <source>重命名</source>
        <translation>Переименовать</translation>
    </message>
    <message>
        <location line="-192"/>
        <source>删除</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>清空全部</source>
        <translation>Очистить всё</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>文件删除</source>
        <translation>Удаление файлов</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>从本地删除</source>
        <translation>Удалить с диска</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <location line="+147"/>
        <location line="+40"/>
        <source>正在播放或记录的文件不能重命名</source>
        <translation>Нельзя переименовать файл, который воспроизводится или записывается</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>文件名无效</source>
        <translation>Недопустимое имя файла</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>删除文件</source>
        <translation>Удалить файл</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>删除所有文件</source>
        <translation>Удалить все файлы</translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <location filename="../../ui/frame/titlebar/titlebar.ui" line="+55"/>
        <source>设备</source>
        <translation>Прибор</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>文件</source>
        <translation>Файл</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>编辑</source>
        <translation>Правка</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>预设</source>
        <translation>Предустановки</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>模式</source>
        <translation>Режим</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>帮助</source>
        <translation>Справка</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>复位</source>
        <translation>Сброс</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>连续</source>
        <translation>Непрерыв.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>单次</source>
        <translation>Однокр.</translation>
    </message>
</context>
<context>
    <name>TraceConfigForm</name>
    <message>
        <location filename="../../ui/display/popup/traceconfigform.ui" line="+53"/>
        <source>迹线</source>
        <translation>Трасса</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>状态</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>刷新</source>
        <translation>Перезапись</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>最大保持</source>
        <translation>Макс. удерж.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>最小保持</source>
        <translation>Мин. удерж.</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+68"/>
        <source>平均</source>
        <translation>Усреднение</translation>
    </message>
    <message>
        <location line="-63"/>
        <source>查看</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>消隐</source>
        <translation>Скрыть</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>检波</source>
        <translation>Детектор</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>正峰</source>
        <translation>Пик +</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>负峰</source>
        <translation>Пик −</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>采样</source>
        <translation>Выборка</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>常态</source>
        <translation>Норм.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>电压平均</source>
        <translation>Ср. напряж.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>有效值平均</source>
        <translation>RMS ср.</translation>
    </message>
</context>
<context>
    <name>UsbTmcDevice</name>
    <message>
        <location filename="../../link/usb/usbtmcdevice.cpp" line="+215"/>
        <source>输入/输出错误</source>
        <translation>Ошибка ввода/вывода</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>无效参数</source>
        <translation>Недопустимый параметр</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>权限不足</source>
        <translation>Доступ запрещён (недостаточно прав)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>找不到此类设备</source>
        <translation>Нет такого устройства</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>实体未找到</source>
        <translation>Объект не найден</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>资源正忙</source>
        <translation>Ресурс занят</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>操作超时</source>
        <translation>Истекло время ожидания операции</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>溢出</source>
        <translation>Переполнение</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>管道错误</source>
        <translation>Ошибка канала (pipe)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>系统调用被中断</source>
        <translation>Системный вызов прерван</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>内存不足</source>
        <translation>Недостаточно памяти</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>此操作不支持或在此平台上未实现</source>
        <translation>Операция не поддерживается или не реализована на этой платформе</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>其他错误</source>
        <translation>Другая ошибка</translation>
    </message>
</context>
<context>
    <name>UserParamFile</name>
    <message>
        <location filename="../../hub/preset/userparamfile.cpp" line="+65"/>
        <source>未选择预设文件</source>
        <translation>Файл предустановки не выбран</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>无法打开预设文件</source>
        <translation>Не удаётся открыть файл предустановки</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>预设文件长度不正确</source>
        <translation>Файл предустановки имеет неверную длину</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>预设文件校验失败</source>
        <translation>Файл предустановки не прошёл проверку контрольной суммы</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>预设文件写入失败</source>
        <translation>Не удалось полностью записать файл предустановки</translation>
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
        <translation>Опорн. уровень</translation>
    </message>
    <message>
        <location line="-35"/>
        <location line="+38"/>
        <source>刻度</source>
        <translation>Масштаб/дел.</translation>
    </message>
    <message>
        <location line="-37"/>
        <location line="+36"/>
        <source>衰减</source>
        <translation>Атт.</translation>
    </message>
    <message>
        <location line="-33"/>
        <source>分辨率带宽/步进</source>
        <translation>RBW/шаг</translation>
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
        <translation>Нач. частота</translation>
    </message>
    <message>
        <location line="-15"/>
        <location line="+14"/>
        <source>中心频率</source>
        <translation>Центр. частота</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>停止频率</source>
        <translation>Кон. частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+15"/>
        <source>扫宽</source>
        <translation>Обзор</translation>
    </message>
    <message>
        <location line="-14"/>
        <location line="+70"/>
        <source>扫描时间</source>
        <translation>Время разв.</translation>
    </message>
    <message>
        <location line="-57"/>
        <source>终止频率</source>
        <translation>Кон. частота</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>单次</source>
        <translation>Однокр.</translation>
    </message>
</context>
<context>
    <name>WindowMeas</name>
    <message>
        <location filename="../../analysis/window/windowmeas.cpp" line="+401"/>
        <source>通过</source>
        <translation>Годен</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>失败</source>
        <translation>Не годен</translation>
    </message>
</context>
</TS>
